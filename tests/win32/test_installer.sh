# kestrava-setup.exe's round trip under Wine: a silent install (/S) puts kestrava.scr and
# the uninstaller under %LOCALAPPDATA%\Programs\Kestrava, makes it the screen saver in
# place of the one set before, and registers the uninstaller for the user; the silent
# uninstall takes all of it away again, gives the earlier saver back, and keeps the
# user's settings (only a "yes" to its question removes them).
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
previous='C:\windows\system32\scrnsave.scr'

# reg_value KEY NAME: the value's data, empty when there is none.
reg_value() {
  { wine reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' |
    awk -v name="$2" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print }'
}

# The prefix's own saver comes back whatever happens.
prefix_saver=$(reg_value "$desktop" SCRNSAVE.EXE)
restore_saver() {
  local rc=$?
  if [ -n "$prefix_saver" ]; then
    wine reg add "$desktop" /v SCRNSAVE.EXE /d "$prefix_saver" /f >/dev/null 2>&1 || true
  else
    wine reg delete "$desktop" /v SCRNSAVE.EXE /f >/dev/null 2>&1 || true
  fi
  wine reg delete "$uninstall_key" /f >/dev/null 2>&1 || true
  rm -rf "$target"
  (exit "$rc")
  wine_cleanup
}
trap restore_saver EXIT

wine reg add "$desktop" /v SCRNSAVE.EXE /d "$previous" /f >/dev/null 2>&1
rm -rf "$target"

note "install, silently"
wine "$INSTALLER" /S >"$WORK/install.log" 2>&1 || fail "the installer failed: $(cat "$WORK/install.log")"
wineserver -w
[ -f "$target/kestrava.scr" ] || fail "no kestrava.scr under $target"
cmp -s "$target/kestrava.scr" "$KESTRAVA" || fail "the installed kestrava.scr is not the build's"
[ -f "$target/uninstall.exe" ] || fail "no uninstaller under $target"
saver=$(reg_value "$desktop" SCRNSAVE.EXE)
[[ "$saver" == *'\AppData\Local\Programs\Kestrava\kestrava.scr' ]] ||
  fail "the screen saver is '$saver'"
[ "$(reg_value "$uninstall_key" DisplayName)" = Kestrava ] || fail "not in Programs and Features"
[[ "$(reg_value "$uninstall_key" UninstallString)" == *'\Kestrava\uninstall.exe"' ]] ||
  fail "uninstall string: $(reg_value "$uninstall_key" UninstallString)"
[ "$(reg_value "$uninstall_key" PreviousScreenSaver)" = "$previous" ] ||
  fail "the earlier saver was not kept: $(reg_value "$uninstall_key" PreviousScreenSaver)"
# Per user: nothing went to the machine's part of the registry or the system's folders.
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrava' \
  >/dev/null 2>&1 && fail "registered for the machine"
[ ! -e "$WINEPREFIX/drive_c/Program Files/Kestrava" ] || fail "installed under Program Files"

note "uninstall, silently, with settings there"
mkdir -p "$SETTINGS_DIR"
printf '0123456789abcdef' >"$SETTINGS"
wine "$target/uninstall.exe" /S >"$WORK/uninstall.log" 2>&1 ||
  fail "the uninstaller failed: $(cat "$WORK/uninstall.log")"
# It runs on from a copy of itself in the temporary folder.
wineserver -w
[ ! -e "$target" ] || fail "left behind: $(ls -A "$target")"
[ ! -e "$user_dir/AppData/Local/Programs" ] || [ -n "$(ls -A "$user_dir/AppData/Local/Programs")" ] ||
  fail "left an empty Programs folder"
[ "$(reg_value "$desktop" SCRNSAVE.EXE)" = "$previous" ] ||
  fail "the earlier saver is not back: $(reg_value "$desktop" SCRNSAVE.EXE)"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "still in Programs and Features"
[ -f "$SETTINGS" ] || fail "a silent uninstall removed the settings"
rm -rf "$SETTINGS_DIR"
finish
