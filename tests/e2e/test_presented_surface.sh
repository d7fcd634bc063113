# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The animation's surface goes to its window past Qt, word for word: on a server that
# shares memory with the program, and on one that neither shares memory nor takes big
# requests, where the pixels travel in the requests, a large put in several of them; on
# a scaled desktop (QT_SCALE_FACTOR, or the X resource Xft.dpi) scaled by the ratio.
source "$(dirname "$0")/lib.sh" "$@"
TESTS=${KESTRAVA_X11_TESTS:-}
[ -x "$TESTS" ] || skip "built without X11"

has_extension() { xdpyinfo -queryExtensions | grep "^ *$1 " >/dev/null; }

# run_saver: "/s" draws its picture and moves it.
run_saver() {
  write_settings "00 01 00 00 00 00 01 00 32 00 32 00 60 00 96 00"
  start_kestrava /s
  wait_window "Kestrava Screen Saver"
  wait_for 10 eval '[ "$(import -silent -window root -format "%k" info:)" -gt 10 ]' || true
  local first second
  first=$(import -silent -window root -depth 8 rgb:- | md5sum)
  [ "$(import -silent -window root -format '%k' info:)" -gt 10 ] || fail "the saver shows nothing"
  wait_for 5 eval '[ "$(screen_sum)" != "$first" ]' || true
  second=$(import -silent -window root -depth 8 rgb:- | md5sum)
  [ "$first" != "$second" ] || fail "nothing moves"
  xdotool type x
  expect_exit_code 0
}

for server in shared plain; do
  if [ "$server" = plain ]; then
    start_x -extension MIT-SHM -extension BIG-REQUESTS
    ! has_extension MIT-SHM || fail "the server still offers MIT-SHM"
  else
    has_extension MIT-SHM || fail "the server offers no MIT-SHM"
  fi
  for scale in 1 1.5 2 dpi:192; do
    [ "$server" = plain ] && [ "$scale" = 1.5 ] && continue
    note "on a server with $server pixels, at $scale"
    scaled=(QT_SCALE_FACTOR="$scale")
    if [ "${scale#dpi:}" != "$scale" ]; then
      echo "Xft.dpi: ${scale#dpi:}" | xrdb -nocpp -merge
      scaled=()
    fi
    log="$WORK/$server.$scale.log"
    env "${scaled[@]}" "$TESTS" >"$log" 2>&1 || {
      cat "$log" >&2
      fail "the surface's tests fail on a server with $server pixels, at $scale"
    }
    grep -E '^\[  (PASSED|FAILED)' "$log"
    xrdb -remove
  done
  run_saver
done
