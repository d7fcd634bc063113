#!/bin/sh
# The saver's load on a real X server against a bare Qt partial-update loop: CPU use
# (program and X server, percent of one core), peak resident memory, and the time from
# exec to the first frame on the screen.
#
#   bench/saver_load.sh [build-dir] [seconds]
#
# The two run side by side, at the same time, so that both meet the same machine load:
# each on its own Xvfb at 1920 x 1080 (on a display number the server picks itself)
# with openbox, each with its own settings directory. The saver runs "/s" with "Move
# Faster" on, so both draw every 40 ms. CPU is counted in nanoseconds of run time over
# the given seconds (default 20), from two seconds after the start, so it is the steady
# animation; the run time before that is shown apart as the start-up.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
seconds=${2:-20}
saver=$build/kestrava
bare=$build/bench/bare_loop
for program in "$saver" "$bare"; do
  [ -x "$program" ] || { echo "missing $program: build the project first" >&2; exit 1; }
done
# The 16 bytes of the settings file, as printf escapes: "Move Faster" on, the rest the
# defaults. SAVER_SETTINGS puts in others (to weigh the stars or the cycling).
settings=${SAVER_SETTINGS:-'\001\001\000\000\000\001\001\000\062\000\062\000\140\000\226\000'}
work=$(mktemp -d)
pids=
cleanup() {
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

run_ns() {  # run time of all of a process's threads, in nanoseconds
  cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.0f\n", ns }'
}

# start_display NAME: a fresh Xvfb with openbox; sets <NAME>_x and <NAME>_display.
start_display() {
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/$1.display" 2>/dev/null &
  eval "$1_x=$!"
  pids="$pids $!"
  while [ ! -s "$work/$1.display" ]; do sleep 0.05; done
  eval "$1_display=:$(cat "$work/$1.display")"
  DISPLAY=:$(cat "$work/$1.display") openbox >/dev/null 2>&1 &
  pids="$pids $!"
}

# launch NAME COMMAND...: starts the program on NAME's display; sets <NAME>_pid and
# <NAME>_start (the real-time clock just before the exec, in nanoseconds).
launch() {
  name=$1
  shift
  mkdir -p "$work/$name/kestrava"
  printf "$settings" >"$work/$name/kestrava/M_EARTH.DAT"
  eval "display=\$${name}_display"
  eval "${name}_start=$(date +%s%N)"
  DISPLAY=$display XDG_CONFIG_HOME=$work/$name KESTRAVA_FIRST_PAINT=1 QT_QPA_PLATFORM=xcb \
    "$@" 2>"$work/$name.err" &
  eval "${name}_pid=$!"
  pids="$pids $!"
}

start_display saver
start_display bare
sleep 1  # the window managers settle
launch saver "$saver" /s
launch bare "$bare"
sleep 2
sp0=$(run_ns "$saver_pid") sx0=$(run_ns "$saver_x")
bp0=$(run_ns "$bare_pid") bx0=$(run_ns "$bare_x")
sleep "$seconds"
sp1=$(run_ns "$saver_pid") sx1=$(run_ns "$saver_x")
bp1=$(run_ns "$bare_pid") bx1=$(run_ns "$bare_x")

report() {  # NAME PID START P0 P1 X0 X1
  awk -v n="$1" -v t0="$3" -v p0="$4" -v p1="$5" -v x0="$6" -v x1="$7" -v s="$seconds" \
    -v peak="$(awk '/^VmHWM/ { print $2 }' "/proc/$2/status")" \
    -v rss="$(awk '/^VmRSS/ { print $2 }' "/proc/$2/status")" \
    -v t1="$(awk '/^first-paint/ { print $2; exit }' "$work/$1.err")" 'BEGIN {
      first = t1 > 0 ? (t1 - t0) / 1e6 : -1
      printf "%s %.3f %.3f %d %.1f %d %.0f\n", n, 100 * (p1 - p0) / (s * 1e9),
             100 * (x1 - x0) / (s * 1e9), peak, first, rss, p0 / 1e6
    }'
}
{
  report saver "$saver_pid" "$saver_start" "$sp0" "$sp1" "$sx0" "$sx1"
  report bare "$bare_pid" "$bare_start" "$bp0" "$bp1" "$bx0" "$bx1"
} | awk '
  { cpu[$1] = $2; x[$1] = $3; peak[$1] = $4; first[$1] = $5; rss[$1] = $6; boot[$1] = $7 }
  END {
    printf "%-10s %11s %9s %11s %12s %15s %11s %18s\n", "", "CPU prog %", "CPU X %",
           "CPU both %", "peak RSS MB", "first frame ms", "end RSS MB", "run time to 2 s ms"
    for (i = 1; i <= 2; ++i) {
      n = i == 1 ? "saver" : "bare"
      printf "%-10s %11.2f %9.2f %11.2f %12.1f %15.1f %11.1f %18d\n", n, cpu[n], x[n],
             cpu[n] + x[n], peak[n] / 1024, first[n], rss[n] / 1024, boot[n]
    }
    both = cpu["bare"] + x["bare"]
    rp = (cpu["bare"] > 0) ? sprintf("%.2f", cpu["saver"] / cpu["bare"]) : "-"
    rx = (x["bare"] > 0) ? sprintf("%.2f", x["saver"] / x["bare"]) : "-"
    rb = (both > 0) ? sprintf("%.2f", (cpu["saver"] + x["saver"]) / both) : "-"
    dm = sprintf("%+.1f", (peak["saver"] - peak["bare"]) / 1024)
    df = sprintf("%+.1f", first["saver"] - first["bare"])
    printf "%-10s %11s %9s %11s %12s %15s\n", "saver/bare", rp, rx, rb, dm, df
  }'
