#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The saver's load on Wayland, each program on a headless sway of its own (the pixman
# renderer, as on a machine without a GPU), run by saver_load.sh after its X11 rows:
# "native" is kestrava /s as a Wayland client, "xwayland" the same saver as an X client
# of that sway's Xwayland, "bare" the bare Qt partial-update loop as a Wayland client, and
# "least" the least Wayland client that commits the same rectangles with no toolkit
# (least_wayland, replaying the saver's commits as its protocol log showed them in a run
# of 12 s before the rounds). CPU use of the program, of its compositor (sway, with Xwayland for
# "xwayland"), both (percent of one core), the program's peak resident memory and its
# voluntary context switches a second.
#
#   bench/wayland_load.sh [build-dir] [seconds] [rounds]
#
# SIZE and SCALE set the output's size and scale (default 1920x1080, 1); BEFORE=other-
# build-dir adds that build's saver as "before", native, in the same rounds. As in
# saver_load.sh, the programs run side by side, started one second apart in an order that
# turns with the round, and CPU is counted over the given seconds from a second after the
# last start. sway refuses to run as root: then every program and its sway run as the
# user nobody.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
. "$here/rounds.sh"
build=${1:-$here/../build}
seconds=${2:-20}
rounds=${3:-3}
saver=$build/kestrava
bare=$build/bench/bare_loop
least=$build/bench/least_wayland
before=${BEFORE:+$BEFORE/kestrava}
size=${SIZE:-1920x1080}
scale=${SCALE:-1}
for program in "$saver" "$bare" "$least" $before; do
  [ -x "$program" ] || { echo "missing $program: build the project first" >&2; exit 1; }
done
command -v sway >/dev/null || { echo "missing sway" >&2; exit 1; }
settings=${SAVER_SETTINGS:-'\001\001\000\000\000\001\001\000\062\000\062\000\140\000\226\000'}
names="native xwayland${before:+ before} bare least"
work=$(mktemp -d)
chmod 0711 "$work"
pids=
stop_all() {
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  pids=
}
trap 'stop_all; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

as_user() {  # COMMAND...: as nobody when root; run in the background, it is that process
  [ "$(id -u)" -ne 0 ] || set -- setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  exec "$@"
}

run_ns() {  # PID...: run time of all of the processes' threads, in nanoseconds
  for pid; do cat /proc/"$pid"/task/*/schedstat 2>/dev/null || true; done |
    awk '{ ns += $1 } END { printf "%.0f\n", ns }'
}

switches() {  # PID...: voluntary context switches of all of the processes' threads
  for pid; do cat /proc/"$pid"/task/*/status 2>/dev/null || true; done |
    awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

peak_kb() {  # PID: peak resident memory
  awk '/^VmHWM/ { print $2 }' /proc/"$1"/status
}

# start_sway NAME: a headless sway for NAME's program, with Xwayland; sets <NAME>_sway
# and <NAME>_dir, the directory its program runs with (runtime, settings, home).
start_sway() {
  dir=$work/$1
  mkdir -p "$dir/runtime" "$dir/config/kestrava" "$dir/home"
  chmod 0700 "$dir/runtime"
  printf "$settings" >"$dir/config/kestrava/M_EARTH.DAT"
  cat >"$dir/sway.conf" <<CONF
output HEADLESS-1 resolution $size position 0 0 scale $scale
xwayland enable
exec echo "\$DISPLAY" >"$dir/x-display"
CONF
  [ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$dir"
  as_user env XDG_RUNTIME_DIR="$dir/runtime" HOME="$dir/home" WLR_BACKENDS=headless \
    WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -D noscanout -c "$dir/sway.conf" \
    >"$dir/sway.log" 2>&1 &
  eval "$1_sway=$! $1_dir=$dir"
  pids="$pids $!"
  until [ -s "$dir/x-display" ]; do sleep 0.05; done
}

launch() {  # NAME: starts NAME's program on its sway; sets <NAME>_pid
  name=$1
  eval "dir=\$${name}_dir"
  platform=wayland
  case $name in
    native) set -- "$saver" /s ;;
    before) set -- "$before" /s ;;
    xwayland) set -- "$saver" /s; platform=xcb ;;
    bare) set -- "$bare" ;;
    least) set -- "$least" "$scale" $((${size%x*} / scale)) $((${size#*x} / scale)) \
      "$work/commits" ;;
  esac
  as_user env XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/config" HOME="$dir/home" \
    WAYLAND_DISPLAY=wayland-1 DISPLAY="$(cat "$dir/x-display")" QT_QPA_PLATFORM=$platform \
    "$@" >"$dir/program.log" 2>&1 &
  eval "${name}_pid=$!"
  pids="$pids $!"
}

# The compositor's processes: sway, and the Xwayland it started, if any.
compositor() {  # NAME
  eval "sway=\$${1}_sway"
  echo "$sway $(ps -o pid=,comm= --ppid "$sway" | awk '$2 == "Xwayland" { print $1 }')"
}

turned() {  # ROUND
  echo $names | awk -v r="$1" '{ for (i = 0; i < NF; ++i) printf "%s ", $((i + r) % NF + 1) }'
}

sample() {  # TAG
  for n in $names; do
    eval "pid=\$${n}_pid"
    comp=$(compositor "$n")
    # shellcheck disable=SC2086 # the compositor's processes
    echo "$1 $n $(run_ns "$pid") $(run_ns $comp) $(switches "$pid")"
  done
}

one_round() {  # ROUND
  for n in $names; do start_sway "$n"; done
  sleep 1
  for n in $(turned "$1"); do
    launch "$n"
    sleep 1
  done
  sleep 1
  sample a >"$work/samples"
  sleep "$seconds"
  sample b >>"$work/samples"
  for n in $names; do
    eval "pid=\$${n}_pid"
    awk -v n="$n" -v r="$1" -v s="$seconds" -v peak="$(peak_kb "$pid")" '
      $2 == n && $1 == "a" { p0 = $3; c0 = $4; w0 = $5 }
      $2 == n && $1 == "b" { p1 = $3; c1 = $4; w1 = $5 }
      END {
        printf "%s %d %.3f %.3f %.1f %.1f\n", n, r, 100 * (p1 - p0) / (s * 1e9),
               100 * (c1 - c0) / (s * 1e9), peak / 1024, (w1 - w0) / s
      }' "$work/samples" >>"$work/results"
  done
  stop_all
  [ -n "${KEEP:-}" ] || rm -rf "$work"/native "$work"/xwayland "$work"/before "$work"/bare "$work"/least
}

# The saver's commits, one a line, as least_wayland replays them: the rectangles each
# commit of its window's surface damages, from its protocol log, the first few (the
# show, the first scene) left out.
record_commits() {
  start_sway record
  as_user env XDG_RUNTIME_DIR="$record_dir/runtime" XDG_CONFIG_HOME="$record_dir/config" \
    HOME="$record_dir/home" WAYLAND_DISPLAY=wayland-1 QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
    "$saver" /s >/dev/null 2>"$work/protocol.log" &
  pids="$pids $!"
  sleep 12
  stop_all
  awk '
    match($0, /-> wl_surface@[0-9]+\.(damage_buffer\(|commit\()/) {
      split(substr($0, RSTART + 14), p, /[.(,)]/)
      id = p[1]
      if (p[2] == "damage_buffer") { rects[id] = rects[id] " " p[3] + 0 " " p[4] + 0 " " p[5] + 0 " " p[6] + 0; next }
      if (rects[id] != "") { n[id]++; line[id, n[id]] = rects[id] }
      rects[id] = ""
    }
    END {
      for (id in n) if (n[id] > n[best]) best = id
      for (i = 4; i <= n[best]; ++i) print substr(line[best, i], 2)
    }' "$work/protocol.log" >"$work/commits"
  rm -rf "$work/record" "$work/protocol.log"
  [ -s "$work/commits" ] || { echo "no commits of the saver recorded" >&2; exit 1; }
}

record_commits
run_rounds

# Fields of a result line: name round cpu compositor peak csw.
echo "Wayland: headless sway (pixman), output $size at scale $scale; $seconds s a round"
awk -v rounds="$rounds" -v names="$names" "$STATS_AWK"'
  function row(label, cpu, comp, peak, csw) {
    printf "%-14s %9.2f %11.2f %8.2f %9.1f %9.1f\n", label, cpu, comp, cpu + comp, peak, csw
  }
  BEGIN {
    printf "%-14s %9s %11s %8s %9s %9s\n", "", "CPU prog", "CPU compos.", "CPU both",
           "peak RSS", "csw/s"
    printf "%-14s %9s %11s %8s %9s %9s\n", "", "%", "%", "%", "MB", "prog"
  }
  {
    row($1 " " $2, $3, $4, $5, $6)
    for (f = 3; f <= 6; ++f) all[$1, f] = all[$1, f] " " $f
    both[$1] = both[$1] " " ($3 + $4)
  }
  END {
    print ""
    print "medians over " rounds " rounds:"
    count = split(names, name, " ")
    for (i = 1; i <= count; ++i) {
      n = name[i]
      for (f = 3; f <= 6; ++f) m[n, f] = median(all[n, f])
      mb[n] = median(both[n])
      row(n, m[n, 3], m[n, 4], m[n, 5], m[n, 6])
    }
    print ""
    printf "%-16s %9s %8s %9s\n", "ratios", "CPU prog", "CPU both", "peak RSS"
    for (i = 2; i <= count; ++i) {
      n = name[i]
      printf "%-16s %9s %8s %9s\n", "native/" n, ratio(m["native", 3], m[n, 3]),
             ratio(mb["native"], mb[n]), ratio(m["native", 5], m[n, 5])
    }
  }' "$work/results"
