#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The saver's load on a real X server, beside a bare Qt partial-update loop and a peer
# written straight on Xlib (XScreenSaver's bouboule, drawing stars on the root window):
# CPU use of the program and of its X server (percent of one core), peak resident
# memory, the time from exec to the first frame on the screen, and voluntary context
# switches a second.
#
#   bench/saver_load.sh [build-dir] [seconds] [rounds]
#
# SIZE=3840x2160 sets the screens' size (default 1920x1080); SCALE=2 runs the Qt
# programs on a desktop scaled by 2 (QT_SCALE_FACTOR), so that they draw in logical
# pixels, half of the screen's each way. HOSTED=0 leaves out the hosted runs: "hosted" is
# one "-window-id" run in another program's window of the screen's size, "hosted2" two
# of them side by side, each in such a window, on a screen twice as wide (as
# XScreenSaver runs one a monitor); their program figures are the two runs' sums.
#
# Needs Debian's xscreensaver-data-extra (bouboule) and libxcb-damage0-dev (to build
# first_damage, the clock for the first frame).
#
# In each round the programs run side by side, at the same time, so that they meet the same
# machine load: each on its own Xvfb at 1920 x 1080 (on a display number the server picks
# itself) with openbox, each with its own settings directory. They are started one
# second apart, in an order that turns with the round, so that none always starts on a
# machine the others keep busy. The saver runs "/s" with "Move Faster" on and bouboule
# runs with -delay 40000, so all three draw every 40 ms. CPU is counted in nanoseconds
# of run time over the given seconds (default 20), from a second after the last start, so
# it is the steady animation; the run time of each program's first second is shown apart
# as its start-up ("boot").
#
# The first frame is the first damage the X server reports on its screen after the
# exec: the moment the first drawing has reached the server and changed the screen,
# measured the same way for a Qt program and for an Xlib one ("first frame": a window
# cleared to black counts; "first colour": the first damaged part that holds a pixel
# other than black, what a user first sees drawn). For the two Qt programs
# their own stamp at the end of their first paint is shown too ("own paint"); the flush
# of that paint to the server comes after it. So is the moment their application object
# stands, connected to the display ("Qt ready"): before it no Qt program draws anything.
#
# Each round's figures are printed, then the medians over the rounds (default 3).
#
# Two more rows on X11: "covered" is the saver's "/s" with another program's window over
# all of it (least_x_client cover, mapped a second after the saver's start), "least" the
# least X client that puts the same frames with no toolkit (bench/least_x_client.cpp).
# COVERED=0 leaves them out.
#
# BEFORE=other-build-dir adds that build's saver as a fourth program ("before"), so that
# a change is measured against the code it changes in the same run.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
. "$here/rounds.sh"
build=${1:-$here/../build}
seconds=${2:-20}
rounds=${3:-3}
saver=$build/kestrava
bare=$build/bench/bare_loop
watcher=$build/bench/first_damage
peer=$(command -v bouboule || echo /usr/libexec/xscreensaver/bouboule)
before=${BEFORE:+$BEFORE/kestrava}
size=${SIZE:-1920x1080}
width=${size%x*}
height=${size#*x}
scale=${SCALE:-1}
plain=$build/tests/e2e/kestrava_plain_window
hosted=
[ "${HOSTED:-1}" = 0 ] || hosted="hosted hosted2"
least=$build/bench/least_x_client
covered=
[ "${COVERED:-1}" = 0 ] || covered="covered least"
for program in "$saver" "$bare" $before ${hosted:+"$plain"} ${covered:+"$least"}; do
  [ -x "$program" ] || { echo "missing $program: build the project first" >&2; exit 1; }
done
[ -x "$watcher" ] || {
  echo "missing $watcher: install libxcb-damage0-dev, then build the project again" >&2
  exit 1
}
[ -x "$peer" ] || { echo "missing bouboule: install xscreensaver-data-extra" >&2; exit 1; }
# The 16 bytes of the settings file, as printf escapes: "Move Faster" on, the rest the
# defaults. SAVER_SETTINGS puts in others (to weigh the stars or the cycling).
settings=${SAVER_SETTINGS:-'\001\001\000\000\000\001\001\000\062\000\062\000\140\000\226\000'}
names="saver${before:+ before}${hosted:+ $hosted} bare peer${covered:+ $covered}"
work=$(mktemp -d)
pids=
stop_all() {
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  pids=
}
trap 'stop_all; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

run_ns() {  # PID...: run time of all of the processes' threads, in nanoseconds
  for pid; do cat /proc/"$pid"/task/*/schedstat; done | awk '{ ns += $1 } END { printf "%.0f\n", ns }'
}

switches() {  # PID...: voluntary context switches of all of the processes' threads
  for pid; do cat /proc/"$pid"/task/*/status; done |
    awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'
}

peak_kb() {  # PID...: the sum of the processes' peak resident memory
  for pid; do cat /proc/"$pid"/status; done | awk '/^VmHWM/ { kb += $2 } END { print kb }'
}

# start_display NAME: a fresh Xvfb with openbox and a damage watcher on it; sets
# <NAME>_x and <NAME>_display.
start_display() {
  rm -f "$work/$1.display" "$work/$1.damage"
  screen=${width}x$height
  [ "$1" = hosted2 ] && screen=$((2 * width))x$height
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/$1.display" 2>/dev/null &
  eval "$1_x=$!"
  pids="$pids $!"
  while [ ! -s "$work/$1.display" ]; do sleep 0.05; done
  eval "$1_display=:$(cat "$work/$1.display")"
  DISPLAY=:$(cat "$work/$1.display") openbox >/dev/null 2>&1 &
  pids="$pids $!"
}

# host_windows NAME: the hosted runs' windows, each of the screen's size, side by side;
# sets <NAME>_hosts.
host_windows() {
  eval "display=\$${1}_display"
  count=1
  [ "$1" = hosted2 ] && count=2
  hosts=
  i=0
  while [ "$i" -lt "$count" ]; do
    # Made first, so that it is there to be read before the program writes to it.
    : >"$work/$1.host$i"
    DISPLAY=$display "$plain" "$width" "$height" >>"$work/$1.host$i" 2>&1 &
    pids="$pids $!"
    # Its first line is the window's number.
    until [ "$(wc -l <"$work/$1.host$i")" -ge 1 ]; do sleep 0.01; done
    id=$(head -n1 "$work/$1.host$i")
    DISPLAY=$display xdotool windowmove "$id" $((i * width)) 0 2>/dev/null || true
    hosts="$hosts $id"
    i=$((i + 1))
  done
  eval "$1_hosts=\$hosts"
}

# cover_saver: another program's window over all of the covered saver's screen.
cover_saver() {
  DISPLAY=$covered_display "$least" cover &
  pids="$pids $!"
}

watch_display() {  # NAME: the damage watcher, once the window manager has settled
  eval "display=\$${1}_display"
  DISPLAY=$display "$watcher" >"$work/$1.damage" &
  pids="$pids $!"
  until grep -q ready "$work/$1.damage" 2>/dev/null; do sleep 0.01; done
}

# launch NAME: starts NAME's program on its display; sets <NAME>_pid and <NAME>_start
# (the real-time clock just before the exec, in nanoseconds).
launch() {
  name=$1
  mkdir -p "$work/$name/kestrava"
  printf "$settings" >"$work/$name/kestrava/M_EARTH.DAT"
  eval "display=\$${name}_display"
  case $name in
    saver) set -- "$saver" /s ;;
    before) set -- "$before" /s ;;
    bare) set -- "$bare" ;;
    peer) set -- "$peer" -root -delay 40000 ;;
    covered) set -- "$saver" /s ;;
    least) set -- "$least" ;;
  esac
  qt=
  [ "$scale" = 1 ] || qt=$scale
  eval "${name}_start=$(date +%s%N)"
  case $name in
    hosted*)
      eval "hosts=\$${name}_hosts"
      started=
      # Both runs write to it; each round starts it afresh.
      : >"$work/$name.err"
      for host in $hosts; do
        DISPLAY=$display XDG_CONFIG_HOME=$work/$name KESTRAVA_FIRST_PAINT=1 QT_QPA_PLATFORM=xcb \
          env ${qt:+QT_SCALE_FACTOR=$qt} "$saver" -window-id "$host" 2>>"$work/$name.err" &
        started="$started $!"
        pids="$pids $!"
      done
      eval "${name}_pid=\$started"
      return
      ;;
    peer | least) qt= ;;
  esac
  DISPLAY=$display XDG_CONFIG_HOME=$work/$name KESTRAVA_FIRST_PAINT=1 QT_QPA_PLATFORM=xcb \
    env ${qt:+QT_SCALE_FACTOR=$qt} "$@" 2>"$work/$name.err" &
  eval "${name}_pid=$!"
  pids="$pids $!"
}

# The order of the starts turns by one each round.
turned() {  # ROUND
  echo $names | awk -v r="$1" '{ for (i = 0; i < NF; ++i) printf "%s ", $((i + r) % NF + 1) }'
}

sample() {  # TAG: run time and switches of each program and its X server
  for n in $names; do
    eval "pid=\$${n}_pid x=\$${n}_x"
    echo "$1 $n $(run_ns $pid) $(run_ns "$x") $(switches $pid) $(switches "$x")"
  done
}

one_round() {  # ROUND: one line of figures for each program into $work/results
  for n in $names; do start_display "$n"; done
  sleep 1  # the window managers settle
  for n in $hosted; do host_windows "$n"; done
  for n in $names; do watch_display "$n"; done
  for n in $(turned "$1"); do
    launch "$n"
    sleep 1
    eval "${n}_boot=\$(run_ns \$${n}_pid)"
    [ "$n" != covered ] || cover_saver
  done
  sleep 1
  sample a >"$work/samples"
  sleep "$seconds"
  sample b >>"$work/samples"
  for n in $names; do
    eval "pid=\$${n}_pid start=\$${n}_start boot=\$${n}_boot"
    awk -v n="$n" -v r="$1" -v s="$seconds" -v t0="$start" -v boot="$boot" \
      -v peak="$(peak_kb $pid)" \
      -v seen="$(awk '/^first-damage/ { print $2; exit }' "$work/$n.damage")" \
      -v colour="$(awk '/^first-colour/ { print $2; exit }' "$work/$n.damage")" \
      -v own="$(awk '/^first-paint/ { print $2; exit }' "$work/$n.err")" \
      -v ready="$(awk '/^toolkit-started/ { print $2; exit }' "$work/$n.err")" '
      $2 == n && $1 == "a" { p0 = $3; x0 = $4; c0 = $5; w0 = $6 }
      $2 == n && $1 == "b" { p1 = $3; x1 = $4; c1 = $5; w1 = $6 }
      END {
        printf "%s %d %.3f %.3f %.1f %.1f %.1f %.1f %.1f %.0f %.1f %.1f\n", n, r,
               100 * (p1 - p0) / (s * 1e9), 100 * (x1 - x0) / (s * 1e9), peak / 1024,
               (seen > 0 ? (seen - t0) / 1e6 : -1), (own > 0 ? (own - t0) / 1e6 : -1),
               (c1 - c0) / s, (w1 - w0) / s, boot / 1e6,
               (colour > 0 ? (colour - t0) / 1e6 : -1), (ready > 0 ? (ready - t0) / 1e6 : -1)
      }' "$work/samples" >>"$work/results"
  done
  stop_all
}

run_rounds

# Fields of a result line: name round cpu x peak first own csw xcsw boot colour ready.
echo "screens $size, scale $scale; $seconds s a round"
awk -v rounds="$rounds" -v names="$names" "$STATS_AWK"'
  function ms(v) { return v < 0 ? "-" : sprintf("%.1f", v) }
  function row(label, cpu, x, peak, first, colour, own, ready, csw, xcsw, boot) {
    printf "%-14s %9.2f %7.2f %8.2f %9.1f %11s %11s %9s %9s %9.1f %8.1f %10d\n", label, cpu,
           x, cpu + x, peak, ms(first), ms(colour), ms(own), ms(ready), csw, xcsw, boot
  }
  BEGIN {
    printf "%-14s %9s %7s %8s %9s %11s %11s %9s %9s %9s %8s %10s\n", "", "CPU prog", "CPU X",
           "CPU both", "peak RSS", "first frame", "first colour", "own paint", "Qt ready",
           "csw/s", "X csw/s", "boot"
    printf "%-14s %9s %7s %8s %9s %11s %11s %9s %9s %9s %8s %10s\n", "", "%", "%", "%", "MB",
           "ms", "ms", "ms", "ms", "prog", "", "ms"
  }
  {
    row($1 " " $2, $3, $4, $5, $6, $11, $7, $12, $8, $9, $10)
    for (f = 3; f <= 12; ++f) all[$1, f] = all[$1, f] " " $f
    both[$1] = both[$1] " " ($3 + $4)
  }
  END {
    print ""
    print "medians over " rounds " rounds:"
    count = split(names, name, " ")
    for (i = 1; i <= count; ++i) {
      n = name[i]
      for (f = 3; f <= 12; ++f) m[n, f] = median(all[n, f])
      mb[n] = median(both[n])
      row(n, m[n, 3], m[n, 4], m[n, 5], m[n, 6], m[n, 11], m[n, 7], m[n, 12], m[n, 8], m[n, 9],
          m[n, 10])
    }
    print ""
    printf "%-14s %9s %7s %8s %9s %11s %11s\n", "ratios", "CPU prog", "CPU X", "CPU both",
           "peak RSS", "first frame", "first colour"
    for (i = 2; i <= count; ++i) {
      n = name[i]
      if (n ~ /^hosted/) continue
      printf "%-14s %9s %7s %8s %9s %11s %11s\n", "saver/" n,
             ratio(m["saver", 3], m[n, 3]), ratio(m["saver", 4], m[n, 4]),
             ratio(mb["saver"], mb[n]), ratio(m["saver", 5], m[n, 5]),
             ratio(m["saver", 6], m[n, 6]), ratio(m["saver", 11], m[n, 11])
    }
    if (("covered", 3) in m) {
      printf "%-14s %9s %7s %8s\n", "covered/saver", ratio(m["covered", 3], m["saver", 3]),
             ratio(m["covered", 4], m["saver", 4]), ratio(mb["covered"], mb["saver"])
    }
    if (("hosted2", 3) in m) {
      printf "%-14s %9s %7s %8s %9s\n", "hosted2/hosted", ratio(m["hosted2", 3], m["hosted", 3]),
             ratio(m["hosted2", 4], m["hosted", 4]), ratio(mb["hosted2"], mb["hosted"]),
             ratio(m["hosted2", 5], m["hosted", 5])
    }
  }' "$work/results"

# The same at the same size and scale on Wayland, each program on a headless sway of its
# own (bench/wayland_load.sh); WAYLAND=0 leaves them out.
if [ "${WAYLAND:-1}" != 0 ]; then
  echo
  "$here/wayland_load.sh" "$build" "$seconds" "$rounds"
fi
