# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# A new backend is one folder that defines the list of platform/backend.h: the stub
# backend, which defines it with no-ops and nothing else, configures, links and starts.
#
#   stub_backend.sh CMAKE SOURCE_DIR BUILD_DIR GENERATOR
set -euo pipefail
cmake=$1 source=$2 build=$3 generator=$4
"$cmake" -S "$source" -B "$build" -G "$generator" -DKESTRAVA_PLATFORM=stub -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=Debug >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
"$cmake" --build "$build" --parallel 4 --target kestrava
# With no window system there is nothing to wait for: each mode starts and ends at once.
export XDG_CONFIG_HOME="$build/config"
for mode in /s /c ""; do
  "$build/kestrava" $mode || { echo "the stub's kestrava $mode ended with $?"; exit 1; }
done
