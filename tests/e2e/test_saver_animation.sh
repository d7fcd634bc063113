# "/s" with stars and without cycling: screenshots a moment apart show the disc-cut
# picture in two places, stars around it, and black everywhere else.
source "$(dirname "$0")/lib.sh" "$@"

# Stars on in white and silver, no cycling, picture 1 (300 x 300).
write_settings "00 01 00 00 00 00 01 00 32 00 32 00 60 00 96 00"
start_kestrava /s
wait_window "Kestrava Screen Saver"
SAVER=$WIN
wait_geometry "$SAVER" 0 0 "$SCREEN_W" "$SCREEN_H"
sleep 1.5
import -window root -depth 8 "$WORK/first.ppm"
sleep 1
import -window root -depth 8 "$WORK/second.ppm"

# Prints the box of the picture's pixels, the star pixels outside it and the pixels
# that are neither, for one screenshot.
analyse() {
  python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
parts = data.split(maxsplit=4)
assert parts[0] == b"P6" and parts[3] == b"255"
w, h, px = int(parts[1]), int(parts[2]), parts[4]
stars = {(255, 255, 255), (192, 192, 192)}
xs, ys, star_at = [], [], []
for i in range(w * h):
    c = (px[3 * i], px[3 * i + 1], px[3 * i + 2])
    if c == (0, 0, 0):
        continue
    if c in stars:
        star_at.append(i)
    else:
        xs.append(i % w)
        ys.append(i // w)
if not xs:
    print("none"); sys.exit()
l, t, r, b = min(xs), min(ys), max(xs), max(ys)
# The frame drawn around the picture reaches 9 pixels beyond it.
inside = lambda x, y: l - 10 <= x <= r + 10 and t - 10 <= y <= b + 10
stray = sum(1 for x, y in zip(xs, ys) if not inside(x, y))
outer_stars = sum(1 for i in star_at if not inside(i % w, i // w))
print(l, t, r - l + 1, b - t + 1, outer_stars, stray)
PY
}

read -r L1 T1 W1 H1 S1 X1 <<<"$(analyse "$WORK/first.ppm")"
read -r L2 T2 W2 H2 S2 X2 <<<"$(analyse "$WORK/second.ppm")"
note "first: picture at $L1,$T1 ${W1}x$H1, $S1 star pixels around, $X1 stray"
note "second: picture at $L2,$T2 ${W2}x$H2, $S2 star pixels around, $X2 stray"
[ "$L1" != none ] && [ "$L2" != none ] || fail "no picture on the screen"
for size in "$W1" "$H1" "$W2" "$H2"; do
  [ "$size" -ge 250 ] && [ "$size" -le 300 ] || fail "the picture measures ${W1}x$H1 and ${W2}x$H2"
done
[ "$L1,$T1" != "$L2,$T2" ] || fail "the picture did not move from $L1,$T1"
[ "$S1" -ge 30 ] && [ "$S2" -ge 30 ] || fail "too few stars: $S1 and $S2 pixels"
[ "$X1" -eq 0 ] && [ "$X2" -eq 0 ] || fail "$X1 and $X2 pixels away from the picture are not black or stars"
xdotool key space
expect_exit_code 0
finish
