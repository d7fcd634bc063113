# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# `kestrava --idle` on sway, which offers org_kde_kwin_idle: with no input the saver starts
# after the idle time, a key ends it, and it starts again after the next idle period; a
# client holding the compositor's idle-inhibit keeps it away; SIGTERM ends both.
source "$(dirname "$0")/wayland.sh" "$1" 800x600
source "$E2E_DIR/idle.sh"
: "${IDLE_INHIBITOR:?the test needs IDLE_INHIBITOR, the client that holds idle-inhibit}"
start_sway

saver_shown() { [ "$(windows_of "$SAVER" | awk -F'\t' '$2 == "Kestrava Screen Saver" && $5 == 1' | wc -l)" -eq 1 ]; }
press_key() { type_keys a; }

pointer_by 1 0
start_watcher
no_saver_for 1 "before the idle time"
wait_saver "after the idle time"
end_saver "after a key"
wait_saver "after the next idle period"
end_saver "after the second key"

# A playing video's inhibit: no saver while it is held, one after it ends.
start_inhibitor
no_saver_for $((IDLE_SECONDS + 2)) "while a client held idle-inhibit"
kill "$INHIBITOR"
wait_saver "after the inhibit ended"
wait_for 10 saver_shown || fail "the saver shows no full-screen window: $(sway_windows)"

expect_watcher_ends_with_saver
finish
