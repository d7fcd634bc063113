# The theme's icons are exactly what their script makes from the committed images.
set -euo pipefail

SOURCE=${1:?usage: $0 SOURCE_DIR}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-icons.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

python3 "$SOURCE/resources/icons/make_theme_icons.py" "$WORK" >/dev/null
if ! diff -r "$SOURCE/resources/icons/hicolor" "$WORK"; then
  echo "FAIL: resources/icons/hicolor is not what make_theme_icons.py makes; run it and commit" >&2
  exit 1
fi
echo "theme icons: as the script makes them"
