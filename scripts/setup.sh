#!/usr/bin/env bash
# Installs what is missing on a Debian machine, builds, and then runs the program
# (`setup.sh run [ARGS...]`) or the whole test suite (`setup.sh test`), which also runs
# in a second, sanitized build and in a third, the Windows build kestrava.scr, under Wine.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libxcb1-dev libxcb-shm0-dev libxcb-dpms0-dev libx11-dev libxcb-record0-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev clang-format fonts-liberation
  xvfb xauth openbox xdotool x11-utils imagemagick python3 tesseract-ocr tesseract-ocr-eng
  desktop-file-utils appstream lintian mandoc man-db dpkg-dev file util-linux mount
  xscreensaver xss-lock x11-xserver-utils dbus-daemon python3-dbus python3-gi
  qt6-wayland sway grim wtype swayidle xwayland
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 wine wine64
  icoutils libxml2-utils nsis)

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

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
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
      > /dev/null
    cmake --build build-asan
    # The Windows build, cross-compiled; its tests run under Wine.
    cmake -S . -B build-win32 -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake > /dev/null
    cmake --build build-win32
    status=0
    (cd build && ctest --output-on-failure -j "$(nproc)") || status=1
    (cd build-asan && ctest --output-on-failure -j "$(nproc)") || status=1
    (cd build-win32 && ctest --output-on-failure -j "$(nproc)") || status=1
    exit "$status"
    ;;
  *)
    echo "usage: $0 [run [ARGS...] | test]" >&2
    exit 2
    ;;
esac
