#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Captures the README's pictures from real runs of the program on a private Xvfb with
# openbox, and writes them into docs/:
#
#   docs/saver.png     "/s" on a 960 x 600 screen, coloured stars
#   docs/window.png    the window mode
#   docs/setup.png     the setup dialog ("/c")
#   docs/preview.gif   some nine seconds of the saver on a 480 x 300 screen, looping, < 2 MB
#
#   scripts/screenshots.sh [BUILD_DIR]     (default: build; run ./scripts/setup.sh test first)
#
# Needs what the desktop tests need (Xvfb, openbox, xdotool, ImageMagick). Commit the
# files it writes.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(realpath "${1:-$ROOT/build}")
DOCS=$ROOT/docs
mkdir -p "$DOCS"
cmake --build "$BUILD" >/dev/null

# One private X server per run, from the desktop tests' harness: $1 is the screen size.
run_on_screen() {
  local size=$1 part=$2
  (
    source "$ROOT/tests/e2e/lib.sh" "$BUILD/kestrava" "$size"
    "$part"
  )
}

# Options as the file holds them: Fast, ShowSky, UseColors, UseMoreStars, Transparent,
# Cycle, then the picture and the window's place and size.
options() {
  local fast=$1 colours=$2 more=$3 cycle=$4 picture=$5
  echo "0$fast 01 0$colours 0$more 00 0$cycle $(le16 "$picture") $(le16 120) $(le16 90) $(le16 560) $(le16 360)"
}

# What the program draws, without the window manager's frame.
capture_window() {
  import -silent -window "$1" "$2"
}

saver_still() {
  write_settings "$(options 0 1 1 0 1)"
  start_kestrava /s
  wait_window "Kestrava Screen Saver"
  # Long enough for the stars to twinkle into colour.
  sleep 4
  import -silent -window root "$DOCS/saver.png"
  xdotool key space
  expect_exit_code 0
  note "docs/saver.png"
}

window_and_dialog() {
  write_settings "$(options 0 1 1 0 7)"
  start_kestrava
  wait_window Kestrava
  sleep 3
  capture_window "$WIN" "$DOCS/window.png"
  xdotool windowactivate --sync "$WIN" key alt+F4
  expect_exit_code 0
  note "docs/window.png"

  start_kestrava /c
  wait_window "Kestrava Screen Saver"
  xdotool mousemove $((SCREEN_W - 5)) $((SCREEN_H - 5))
  sleep 0.5
  capture_window "$WIN" "$DOCS/setup.png"
  xdotool windowactivate --sync "$WIN" key alt+F4
  expect_exit_code 0
  note "docs/setup.png"
}

saver_preview() {
  local frames=100 i start elapsed
  write_settings "$(options 1 1 1 1 2)"
  start_kestrava /s
  wait_window "Kestrava Screen Saver"
  sleep 1
  mkdir "$WORK/frames"
  start=$(date +%s%N)
  for ((i = 0; i < frames; i++)); do
    import -silent -window root "$WORK/frames/$(printf %03d "$i").png"
    sleep 0.05
  done
  elapsed=$((($(date +%s%N) - start) / 1000000))
  xdotool key space
  expect_exit_code 0
  # Shown at the pace it was taken, so that the preview moves as fast as the saver.
  local delay=$((elapsed / frames / 10))
  # Each frame keeps only what changed; the fuzz lets the picture's dithering count as
  # unchanged.
  convert -delay "$delay" -loop 0 "$WORK"/frames/*.png -fuzz 2% -layers OptimizeTransparency \
    "$DOCS/preview.gif"
  local size
  size=$(stat -c %s "$DOCS/preview.gif")
  note "docs/preview.gif: $frames frames in ${elapsed} ms, $size bytes"
  [ "$size" -lt 2000000 ] || fail "docs/preview.gif is $size bytes, 2 MB or more"
}

run_on_screen 960x600x24 saver_still
run_on_screen 960x600x24 window_and_dialog
run_on_screen 480x300x24 saver_preview
