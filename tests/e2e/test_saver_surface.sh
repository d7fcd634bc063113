# What "/s" shows is its surface, pixel for pixel. The saver is stopped for a moment, and
# the screen is read beside the surface itself, read through the memory the program
# shares with the X server (a segment the server could attach, so a client of the same
# user may too).
source "$(dirname "$0")/lib.sh" "$@"

# Stars in colours, more of them, cycling, "Move Faster".
write_settings "01 01 01 01 00 01 01 00 32 00 32 00 60 00 96 00"
start_kestrava /s
wait_window "Kestrava Screen Saver"
wait_geometry "$WIN" 0 0 "$SCREEN_W" "$SCREEN_H"
sleep 1.5

# Prints the pixels in which the screen and the surface differ, and how many colours the
# screen shows.
compare() {
  python3 - "$KPID" "$WORK/screen.rgb" "$SCREEN_W" "$SCREEN_H" <<'PY'
import ctypes, sys
pid, shot, w, h = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
size = w * h * 4
ids = []
for line in open(f"/proc/{pid}/maps"):
    f = line.split()
    if len(f) >= 6 and f[5].startswith("/SYSV"):
        start, end = (int(v, 16) for v in f[0].split("-"))
        if end - start >= size:
            ids.append(int(f[4]))  # a segment's inode is its id
if len(ids) != 1:
    print(f"segments {len(ids)}"); sys.exit()
libc = ctypes.CDLL(None, use_errno=True)
libc.shmat.restype = ctypes.c_void_p
libc.shmat.argtypes = [ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
address = libc.shmat(ids[0], None, 0o10000)  # SHM_RDONLY
if address in (None, ctypes.c_void_p(-1).value):
    print(f"shmat {ctypes.get_errno()}"); sys.exit()
surface = ctypes.string_at(address, size)
screen = open(shot, "rb").read()
# The surface's words are 0xFFRRGGBB, stored B G R A; the shot is R G B.
bgr = bytes(surface[i] for i in range(size) if i % 4 != 3)
rgb = bytearray(len(bgr))
rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
differ = sum(1 for i in range(0, len(rgb), 3) if rgb[i:i + 3] != screen[i:i + 3])
colours = len({screen[i:i + 3] for i in range(0, len(screen), 3)})
print(differ, colours)
PY
}

result=""
for attempt in 1 2 3 4 5; do
  kill -STOP "$KPID"
  sleep 0.1  # the server has taken the last flush
  import -silent -window root -depth 8 "rgb:$WORK/screen.rgb"
  result=$(compare)
  kill -CONT "$KPID"
  note "attempt $attempt: $result (differing pixels, colours on the screen)"
  [ "${result%% *}" = 0 ] && break
  sleep 0.3
done
read -r differ colours <<<"$result"
[ "$differ" = 0 ] || fail "the screen is not the surface: $result"
[ "$colours" -gt 20 ] || fail "only $colours colours on the screen"
xdotool type x
expect_exit_code 0
