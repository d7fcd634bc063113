#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Installs what is missing on a Debian machine, builds, and then runs the program
# (`setup.sh run [ARGS...]`) or the whole test suite (`setup.sh test`), which also runs
# in a second, sanitized build and in a third, the Windows build kestrava.scr, under Wine.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libxcb1-dev libxcb-shm0-dev
  libxcb-dpms0-dev libx11-dev libxcb-record0-dev qt6-base-private-dev libwayland-dev wayland-protocols
  libxkbcommon-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev clang-format fonts-liberation
  xvfb xauth openbox xdotool x11-utils imagemagick python3 tesseract-ocr tesseract-ocr-eng
  desktop-file-utils appstream lintian mandoc man-db dpkg-dev file util-linux mount
  xscreensaver xss-lock x11-xserver-utils dbus-daemon python3-dbus python3-gi
  qt6-wayland sway grim wtype swayidle xwayland gnome-shell libglib2.0-bin kwin-wayland mate-screensaver
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 wine wine64
  icoutils libxml2-utils nsis
  libxcb-sync-dev libwayland-bin plasma-wayland-protocols
  gnome-session dbus-bin procps build-essential debhelper devscripts autopkgtest reuse)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
    command -v sudo >/dev/null || {
      echo "$0: missing packages: ${missing[*]}; without sudo, run this once as root: su -c '$0 $*'" >&2
      exit 1
    }
  fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The CPUs this process may really use: those of its affinity (nproc), and no more than
# its control group's CPU quota allows at any level up from its own (cgroup v2's cpu.max,
# v1's cpu.cfs_quota_us), rounded up. The control groups are read under $CGROUP_FS, the
# system's /sys/fs/cgroup unless a test points it at a stand-in.
usable_cpus() {
  local fs=${CGROUP_FS:-/sys/fs/cgroup} cpus quota period base path file
  cpus=$(nproc)
  [ -r /proc/self/cgroup ] || {
    echo "$cpus"
    return
  }
  while IFS=: read -r _ controllers path; do
    case ",$controllers," in
      ,,) base=$fs file=cpu.max ;;
      *,cpu,*) base=$fs/cpu file=cpu.cfs_quota_us ;;
      *) continue ;;
    esac
    while :; do
      quota="" period=""
      if [ "$file" = cpu.max ]; then
        read -r quota period 2>/dev/null <"$base$path/cpu.max" || true
      else
        read -r quota 2>/dev/null <"$base$path/cpu.cfs_quota_us" || true
        read -r period 2>/dev/null <"$base$path/cpu.cfs_period_us" || true
      fi
      if [[ $quota =~ ^[0-9]+$ && $period =~ ^[1-9][0-9]*$ ]]; then
        quota=$(((quota + period - 1) / period))
        [ "$quota" -ge 1 ] || quota=1
        [ "$quota" -ge "$cpus" ] || cpus=$quota
      fi
      [ "$path" != / ] && [ -n "$path" ] || break
      path=$(dirname "$path")
    done
  done </proc/self/cgroup
  echo "$cpus"
}

# The tests need testing on, also in a build/ that the package build left without it.
testing=()
[ "${1:-run}" != test ] || testing=(-DBUILD_TESTING=ON)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${testing[@]}" > /dev/null
cmake --build build

case "${1:-run}" in
  run)
    shift || true
    exec ./build/kestrava "$@"
    ;;
  test)
    # The unit and dialog tests once more, built with the address and undefined-behaviour
    # sanitizers; the desktop tests run in the plain build only.
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAVA_SANITIZE=ON \
      "${testing[@]}" > /dev/null
    cmake --build build-asan
    # The Windows build, cross-compiled; its tests run under Wine.
    cmake -S . -B build-win32 -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake "${testing[@]}" > /dev/null
    cmake --build build-win32
    # A tree that holds no test fails: it would pass having tested nothing.
    jobs=$(usable_cpus)
    status=0
    for tree in build build-asan build-win32; do
      (cd "$tree" && ctest --output-on-failure --no-tests=error -j "$jobs") || status=1
    done
    exit "$status"
    ;;
  *)
    echo "usage: $0 [run [ARGS...] | test]" >&2
    exit 2
    ;;
esac
