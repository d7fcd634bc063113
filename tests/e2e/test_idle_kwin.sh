# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# `kestrava --idle` on a headless KWin (kwin_wayland --virtual), from its
# ext-idle-notify-v1: with no input the saver starts after the idle time, active full
# screen, a key typed through KWin's fake input ends it, and it starts again after the
# next idle period; a client holding the compositor's idle-inhibit keeps it away.
source "$(dirname "$0")/kwin.sh" "$1" 1024x768
source "$E2E_DIR/idle.sh"
: "${IDLE_INHIBITOR:?the test needs IDLE_INHIBITOR, the client that holds idle-inhibit}"
start_kwin

saver_shown() {
  windows_of "$SAVER" | awk -F'\t' '$2 == "Kestrava Screen Saver" && $4 == 1 && $5 == 1' |
    grep -q .
}
press_key() { type_keys 30; }

type_keys 42
start_watcher
no_saver_for 1 "before the idle time"
wait_saver "after the idle time"
end_saver "after a key"
wait_saver "after the next idle period"
end_saver "after the second key"

# A playing video's inhibit: no saver while it is held, one after it ends.
start_inhibitor
type_keys 42
no_saver_for $((IDLE_SECONDS + 2)) "while a client held idle-inhibit"
kill "$INHIBITOR"
wait_saver "after the inhibit ended"
wait_for 10 saver_shown || fail "the saver shows no window: $(kwin_windows)"

expect_watcher_ends_with_saver
finish
