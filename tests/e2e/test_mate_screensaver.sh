# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# MATE's screen saver runs Kestrava from the installed entry: with its theme chosen, an
# activation starts `kestrava --root`, which it finds in XScreenSaver's hack folder,
# inside the daemon's window, the picture is drawn on the screen, and a key ends the saver and Kestrava.
#
# The daemon runs only programs in hack folders under /usr, so it runs in a private mount
# namespace in which an installation into the test's folder lies over /usr, as if the
# package were installed; the system itself is untouched.
source "$(dirname "$0")/lib.sh" "$1"
command -v mate-screensaver >/dev/null || skip "mate-screensaver is not installed"
[ "$(id -u)" -eq 0 ] || skip "a private mount namespace needs root"
BUILD=$(dirname "$KESTRAVA")
[ -e "$BUILD/CMakeCache.txt" ] || skip "no build folder to install from"

DESTDIR="$WORK/root" cmake --install "$BUILD" --component kestrava --prefix /usr \
  >"$WORK/install.log" || fail "the install failed: $(cat "$WORK/install.log")"
chmod -R a+rX "$WORK/root"
# "${INSTALLED[@]}" COMMAND...: runs it in the namespace, where /usr has the installation
# over it.
INSTALLED=(unshare --mount --propagation private sh -c
  'mount -t overlay overlay -o "lowerdir=$0/usr:/usr" /usr && exec "$@"' "$WORK/root")
"${INSTALLED[@]}" true || skip "no overlay mount here"

# The daemon's settings in a key file that the test writes: Kestrava's theme alone, no
# lock, no activation of its own.
export GSETTINGS_BACKEND=keyfile
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<EOF
[org/mate/screensaver]
mode='single'
themes=['screensavers-kestrava']
lock-enabled=false
idle-activation-enabled=false
EOF
start_bus DBUS_SYSTEM_BUS_ADDRESS
start_bus DBUS_SESSION_BUS_ADDRESS

# The daemon as the unprivileged user (as_user sets up the user's folders first).
as_user true
uid=$(id -u nobody 2>/dev/null || echo 65534)
gid=$(id -g nobody 2>/dev/null || echo 65534)
"${INSTALLED[@]}" setpriv --reuid="$uid" --regid="$gid" --clear-groups -- env HOME="$WORK/home" \
  mate-screensaver --no-daemon --debug >"$WORK/mate-screensaver.log" 2>&1 &
DAEMON=$!
PIDS=("$DAEMON" "${PIDS[@]}")
wait_for 10 eval 'as_user mate-screensaver-command --query >/dev/null' ||
  fail "mate-screensaver does not answer: $(tail -n 20 "$WORK/mate-screensaver.log")"

as_user mate-screensaver-command --activate >/dev/null
wait_for 10 pgrep -P "$DAEMON" -x kestrava ||
  fail "mate-screensaver started no Kestrava: $(grep -i -E 'theme|job|exec' "$WORK/mate-screensaver.log" | tail -n 10)"
KPID=$(pgrep -P "$DAEMON" -x kestrava)
# The daemon takes an entry only when its program is in a hack folder, then runs the
# command as the entry has it, from PATH.
[ "$(tr '\0' ' ' <"/proc/$KPID/cmdline")" = "kestrava --root " ] &&
  [ "$(readlink "/proc/$KPID/exe")" = /usr/bin/kestrava ] ||
  fail "mate-screensaver runs $(tr '\0' ' ' <"/proc/$KPID/cmdline") ($(readlink "/proc/$KPID/exe"))"
sleep 2
import -window root -depth 8 "$WORK/saver.ppm"
read -r L T PW PH STARS STRAY <<<"$(frame_stats "$WORK/saver.ppm")"
note "picture at $L,$T ${PW}x$PH, $STARS stars, $STRAY stray pixels"
[ "$L" != none ] && [ "$STARS" -ge 30 ] || fail "no picture on the screen"

xdotool key a
wait_for 10 eval '! running $KPID' || fail "Kestrava still runs after a key"
wait_for 5 eval 'as_user mate-screensaver-command --query | grep -q "is inactive"' ||
  fail "the saver is still active after a key: $(as_user mate-screensaver-command --query)"
