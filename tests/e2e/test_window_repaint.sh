# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# A repaint blanks what it repaints: when another window has covered part of the window
# mode's window and goes away, that part is black, and only what later ticks draw (the
# moving picture, a few twinkling stars) shows there again.
source "$(dirname "$0")/lib.sh" "$@"

# Many stars in white and silver, no cycling, the smallest picture (244 x 129).
write_settings "00 01 00 01 00 00 02 00 $(le16 0) $(le16 0) $(le16 960) $(le16 680)"
start_kestrava
wait_window "Kestrava"
WINDOW=$WIN
geometry "$WINDOW"
CX=$X CY=$Y
# The part to cover, in client pixels.
AX=480 AY=330 AW=440 AH=320

# The client area as it shows on the screen.
shot() { import -silent -window root -crop "960x680+$CX+$CY" +repage -depth 8 "$WORK/$1.ppm"; }

# Prints the star pixels inside the part, leaving out the box of the picture (all that is
# neither black nor a star's colour) in either shot, with the frame drawn around it.
stars_in_part() {
  python3 "$E2E_DIR/stars_in_part.py" "$WORK/$1.ppm" "$WORK/$2.ppm" "$AX" "$AY" "$AW" "$AH"
}

# Stars come on screen as they twinkle; after a few seconds most of them show.
wait_for 10 eval 'shot before && [ "$(stars_in_part before before)" -ge 150 ]' || true

xmessage -geometry "${AW}x${AH}+$((CX + AX))+$((CY + AY))" -title cover " " 2>/dev/null &
COVER=$!
PIDS=("$COVER" "${PIDS[@]}")
wait_for 10 eval '[ -n "$(xdotool search --name "^cover\$")" ]' || fail "xmessage did not show"
COVER_WIN=$(xdotool search --name '^cover$' | head -n1)
wait_for 5 managed "$COVER_WIN"
geometry "$COVER_WIN"
note "cover at $FX,$FY ${FW}x$FH over the part at $((CX + AX)),$((CY + AY)) ${AW}x$AH"
[ "$FX" -le $((CX + AX)) ] && [ "$FY" -le $((CY + AY)) ] &&
  [ $((FX + FW)) -ge $((CX + AX + AW)) ] && [ $((FY + FH)) -ge $((CY + AY + AH)) ] ||
  fail "the cover does not cover the part"
sleep 0.5
kill "$COVER"
wait "$COVER" 2>/dev/null || true
wait_for 5 eval '[ -z "$(xdotool search --onlyvisible --name "^cover\$")" ]' || fail "the cover stays"
sleep 0.15
shot after

BEFORE=$(stars_in_part before after)
AFTER=$(stars_in_part after before)
note "star pixels in the part: $BEFORE before it was covered, $AFTER once uncovered"
[ "$BEFORE" -ge 100 ] || fail "too few stars to tell: $BEFORE pixels"
# A tick twinkles a twentieth of the stars at the most, so only a few are back.
[ "$AFTER" -le $((BEFORE / 2)) ] || fail "the uncovered part kept its stars: $AFTER of $BEFORE pixels"
running || fail "kestrava ended"
