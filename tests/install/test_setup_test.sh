# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# `./scripts/setup.sh test` as the README gives it, run in a copy of the script beside a
# small project of its own (a stand-in for this one, whose real build takes minutes): a
# build/ configured with testing off, as the README's package build leaves it, is tested
# all the same; a test tree that holds no test fails the step; and ctest runs as many
# jobs side by side as the CPUs the process may really use: its affinity, and its
# control group's CPU quota (read from a stand-in control group folder).
set -euo pipefail

SOURCE=${1:?usage: $0 SOURCE_DIR}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-setup.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The step installs what is missing first; here nothing may be, so that it installs nothing.
missing=$(bash -c 'eval "$(sed -n "/^PACKAGES=(/,/)/p" "$1")"
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f="\${Status}" "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done' _ "$SOURCE/scripts/setup.sh")
if [ -n "$missing" ]; then
  echo "SKIP: packages missing, which the step would install: $missing"
  exit 77
fi

# A ctest that notes its folder and its arguments, then runs the real one.
REAL_CTEST=$(command -v ctest)
mkdir "$WORK/bin"
cat >"$WORK/bin/ctest" <<SH
#!/bin/sh
echo "\$(basename "\$PWD") \$*" >>"$WORK/ctest.log"
exec "$REAL_CTEST" "\$@"
SH
chmod +x "$WORK/bin/ctest"

# tree NAME: a fresh copy of the script beside the stand-in project, whose one test
# leaves a mark in its build folder; with FIXTURE_NO_TESTS set at configure it has none.
tree() {
  local at="$WORK/$1"
  mkdir -p "$at/scripts" "$at/cmake"
  cp "$SOURCE/scripts/setup.sh" "$at/scripts/"
  cp "$SOURCE/cmake/mingw-w64-x86_64.cmake" "$at/cmake/"
  cat >"$at/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.22)
project(stand_in LANGUAGES NONE)
include(CTest)
if(BUILD_TESTING AND NOT DEFINED ENV{FIXTURE_NO_TESTS})
  add_test(NAME marks COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/tested)
endif()
CMAKE
  TREE=$at
}

# run_step [ENV...]: the step in $TREE, its exit code in STATUS, ctest's calls in CALLS.
run_step() {
  rm -f "$WORK/ctest.log"
  STATUS=0
  env PATH="$WORK/bin:$PATH" "$@" "$TREE/scripts/setup.sh" test >"$WORK/step.log" 2>&1 || STATUS=$?
  CALLS=$(cat "$WORK/ctest.log" 2>/dev/null || true)
}

# --- a build/ configured with testing off ---
tree testing-off
cmake -S "$TREE" -B "$TREE/build" -G Ninja -DBUILD_TESTING=OFF >/dev/null
run_step
[ "$STATUS" -eq 0 ] || fail "the step failed ($STATUS): $(tail -n 5 "$WORK/step.log")"
for dir in build build-asan build-win32; do
  [ -e "$TREE/$dir/tested" ] || fail "$dir: its test did not run"
done

# --- a test tree that holds no test ---
tree no-tests
run_step FIXTURE_NO_TESTS=1
[ "$STATUS" -ne 0 ] || fail "the step passed with no test to run"

# --- the jobs: the affinity's CPUs, within the control group's quota ---
# jobs_in_calls: the -j of each ctest call, one line each.
jobs_in_calls() { sed -n 's/.* -j \{0,1\}\([0-9][0-9]*\).*/\1/p' <<<"$CALLS" | sort -u; }
tree jobs
run_step taskset -c 0
[ "$(jobs_in_calls)" = 1 ] || fail "on one CPU of the affinity, ctest ran with: $CALLS"

CPUS=$(nproc)
# quota_case KIND FILE CONTENT [FILE CONTENT] WANT: the process's own control group, of
# that kind (2 or 1) as /proc/self/cgroup names it, given that quota in a stand-in folder.
quota_case() {
  local kind=$1 want=${*: -1} path fs="$WORK/cgroup-$1"
  shift
  if [ "$kind" = 2 ]; then
    path=$(sed -n 's/^0:://p' /proc/self/cgroup)
  else
    path=$(awk -F: '$2 ~ /(^|,)cpu(,|$)/ {print $3}' /proc/self/cgroup)
    fs="$fs/cpu"
  fi
  if [ -z "$path" ]; then
    echo "(no cgroup v$kind group for the CPU here)"
    return
  fi
  rm -rf "$WORK/cgroup-$kind"
  mkdir -p "$fs$path"
  while [ $# -gt 1 ]; do
    printf '%s\n' "$2" >"$fs$path/$1"
    shift 2
  done
  [ "$CPUS" -ge "$want" ] || want=$CPUS
  run_step CGROUP_FS="$WORK/cgroup-$kind"
  [ "$(jobs_in_calls)" = "$want" ] ||
    fail "cgroup v$kind quota, $CPUS CPUs: ctest ran with: $CALLS (want -j $want)"
}
quota_case 2 cpu.max "250000 100000" 3
quota_case 1 cpu.cfs_quota_us 200000 cpu.cfs_period_us 100000 2
quota_case 2 cpu.max "max 100000" "$CPUS"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
