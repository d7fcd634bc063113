# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The theme's icons are exactly what their script makes from the committed images, and
# even the smallest show the picture's disc in its ring, not a plain dot of one colour.
set -euo pipefail

SOURCE=${1:?usage: $0 SOURCE_DIR}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-icons.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

python3 "$SOURCE/resources/icons/make_theme_icons.py" "$WORK" >/dev/null
if ! diff -r "$SOURCE/resources/icons/hicolor" "$WORK"; then
  echo "FAIL: resources/icons/hicolor is not what make_theme_icons.py makes; run it and commit" >&2
  exit 1
fi
for size in 16 24 32 48; do
  icon="$SOURCE/resources/icons/hicolor/${size}x$size/apps/kestrava.png"
  # The middle half of the icon: the photograph, in many colours and hardly any blue.
  half=$((size / 2))
  read -r colours blue < <(convert "$icon" -crop "${half}x$half+$((size / 4))+$((size / 4))" +repage \
    -format '%k %[fx:mean.b - (mean.r + mean.g) / 2]\n' info:)
  [ "$colours" -ge 20 ] && awk -v b="$blue" 'BEGIN { exit !(b < 0.1) }' || {
    echo "FAIL: the ${size}px icon shows no picture in its middle ($colours colours, blue $blue)" >&2
    exit 1
  }
done
echo "theme icons: as the script makes them, each with the picture"
