# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# kestrava-setup.exe's round trip under Wine: a silent install (/S) puts kestrava.scr and
# the uninstaller under %LOCALAPPDATA%\Programs\Kestrava, makes it the screen saver in
# place of the one set before, and registers the uninstaller for the user; the silent
# uninstall takes all of it away again, gives the earlier saver back, and keeps the
# user's settings (only a "yes" to its question removes them). A second install keeps
# the earlier saver as the one to give back, also in a user folder with spaces whose
# long path names the saver; an uninstall leaves a saver chosen since alone.
#
#   test_installer.sh kestrava.scr kestrava-setup.exe
INSTALLER=$2
source "$(dirname "$0")/e2e_lib.sh" "$1"
[ -f "$INSTALLER" ] || skip "no installer (makensis missing)"
start_x

user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
target="$user_dir/AppData/Local/Programs/Kestrava"
desktop='HKCU\Control Panel\Desktop'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrava'
shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
previous='C:\windows\system32\scrnsave.scr'

# reg_value KEY NAME: the value's data, empty when there is none. Names may hold spaces.
reg_value() {
  { wine reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' | NAME="$2" awk '{
    sub(/^[ \t]+/, "")
    n = length(ENVIRON["NAME"])
    rest = substr($0, n + 1)
    if (substr($0, 1, n) == ENVIRON["NAME"] && rest ~ /^[ \t]+REG_/) {
      sub(/^[ \t]+REG_[A-Z_]+[ \t]*/, "", rest)
      print rest
    }
  }'
}

# The prefix's own saver and folders come back whatever happens.
prefix_saver=$(reg_value "$desktop" SCRNSAVE.EXE)
prefix_local=$(reg_value "$shell_folders" "Local AppData")
spaced_local='Local Data Of Mine'
restore_saver() {
  local rc=$?
  if [ -n "$prefix_saver" ]; then
    wine reg add "$desktop" /v SCRNSAVE.EXE /d "$prefix_saver" /f >/dev/null 2>&1 || true
  else
    wine reg delete "$desktop" /v SCRNSAVE.EXE /f >/dev/null 2>&1 || true
  fi
  if [ -n "$prefix_local" ]; then
    wine reg add "$shell_folders" /v "Local AppData" /t REG_EXPAND_SZ /d "$prefix_local" /f \
      >/dev/null 2>&1 || true
  else
    wine reg delete "$shell_folders" /v "Local AppData" /f >/dev/null 2>&1 || true
  fi
  wine reg delete "$uninstall_key" /f >/dev/null 2>&1 || true
  rm -rf "$target" "$user_dir/$spaced_local"
  (exit "$rc")
  wine_cleanup
}
trap restore_saver EXIT

wine reg add "$desktop" /v SCRNSAVE.EXE /d "$previous" /f >/dev/null 2>&1
rm -rf "$target"

install() {
  wine "$INSTALLER" /S >"$WORK/install.log" 2>&1 || fail "the installer failed: $(cat "$WORK/install.log")"
  wineserver -w
}
# uninstall FOLDER: the uninstaller there, which runs on from a copy of itself in the
# temporary folder.
uninstall() {
  wine "$1/uninstall.exe" /S >"$WORK/uninstall.log" 2>&1 ||
    fail "the uninstaller failed: $(cat "$WORK/uninstall.log")"
  wineserver -w
}
expect_saver() {
  [ "$(reg_value "$desktop" SCRNSAVE.EXE)" = "$1" ] ||
    fail "$2: the screen saver is '$(reg_value "$desktop" SCRNSAVE.EXE)', not '$1'"
}
expect_previous() {
  [ "$(reg_value "$uninstall_key" PreviousScreenSaver)" = "$previous" ] ||
    fail "$1: the saver to give back is '$(reg_value "$uninstall_key" PreviousScreenSaver)'"
}

note "install, silently"
install
[ -f "$target/kestrava.scr" ] || fail "no kestrava.scr under $target"
cmp -s "$target/kestrava.scr" "$KESTRAVA" || fail "the installed kestrava.scr is not the build's"
[ -f "$target/uninstall.exe" ] || fail "no uninstaller under $target"
saver=$(reg_value "$desktop" SCRNSAVE.EXE)
[[ "$saver" == *'\AppData\Local\Programs\Kestrava\kestrava.scr' ]] ||
  fail "the screen saver is '$saver'"
[ "$(reg_value "$uninstall_key" DisplayName)" = Kestrava ] || fail "not in Programs and Features"
[[ "$(reg_value "$uninstall_key" UninstallString)" == *'\Kestrava\uninstall.exe"' ]] ||
  fail "uninstall string: $(reg_value "$uninstall_key" UninstallString)"
expect_previous "after the install"
# Per user: nothing went to the machine's part of the registry or the system's folders.
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrava' \
  >/dev/null 2>&1 && fail "registered for the machine"
[ ! -e "$WINEPREFIX/drive_c/Program Files/Kestrava" ] || fail "installed under Program Files"

note "install over the first"
install
expect_saver "$saver" "after the second install"
expect_previous "after the second install"

note "uninstall, silently, with settings there"
mkdir -p "$SETTINGS_DIR"
printf '0123456789abcdef' >"$SETTINGS"
uninstall "$target"
[ ! -e "$target" ] || fail "left behind: $(ls -A "$target")"
[ ! -e "$user_dir/AppData/Local/Programs" ] || [ -n "$(ls -A "$user_dir/AppData/Local/Programs")" ] ||
  fail "left an empty Programs folder"
expect_saver "$previous" "after the uninstall"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "still in Programs and Features"
[ -f "$SETTINGS" ] || fail "a silent uninstall removed the settings"
rm -rf "$SETTINGS_DIR"

note "in a user folder with spaces, the saver named by its long path, installed twice"
wine reg add "$shell_folders" /v "Local AppData" /t REG_EXPAND_SZ \
  /d "%USERPROFILE%\\$spaced_local" /f >/dev/null 2>&1
spaced_target="$user_dir/$spaced_local/Programs/Kestrava"
install
[ -f "$spaced_target/kestrava.scr" ] || fail "no kestrava.scr under $spaced_target"
expect_previous "after the install in the folder with spaces"
long_path="$(reg_value "$uninstall_key" InstallLocation)\\kestrava.scr"
[[ "$long_path" == *" "* ]] || fail "the install's folder has no space: $long_path"
# As Windows' settings write it back when the user picks the saver there.
wine reg add "$desktop" /v SCRNSAVE.EXE /d "$long_path" /f >/dev/null 2>&1
install
expect_previous "after the second install in the folder with spaces"
uninstall "$spaced_target"
expect_saver "$previous" "after the uninstall from the folder with spaces"

note "an uninstall leaves a saver chosen since the install alone"
wine reg add "$shell_folders" /v "Local AppData" /t REG_EXPAND_SZ /d "$prefix_local" /f \
  >/dev/null 2>&1
install
other='C:\windows\system32\other.scr'
wine reg add "$desktop" /v SCRNSAVE.EXE /d "$other" /f >/dev/null 2>&1
uninstall "$target"
expect_saver "$other" "after the uninstall with another saver chosen"

note "an earlier installer's record of this saver as the one before gives none back"
install
wine reg add "$uninstall_key" /v PreviousScreenSaver \
  /d "$(reg_value "$uninstall_key" InstallLocation)\\kestrava.scr" /f >/dev/null 2>&1
uninstall "$target"
expect_saver "" "after the uninstall with this saver recorded as the one before"
finish
