# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The start survives an X server that resets when its last client leaves (Xvfb without
# -noreset, a bare Xorg): with the program as its only client, many short runs of "/c"
# in a row, and none aborts while Qt connects.
source "$(dirname "$0")/lib.sh" "$@"

STARTS=150
fifo="$WORK/displayfd.resetting"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$fifo" >"$WORK/xvfb-resetting.log" 2>&1 &
PIDS=("$!" "${PIDS[@]}")
read -r display <"$fifo" || fail "Xvfb did not start: $(cat "$WORK/xvfb-resetting.log")"
export DISPLAY=":$display"

declare -A ends=()
for ((i = 1; i <= STARTS; i++)); do
  start_kestrava /c
  sleep 0.1
  kill -TERM "$KPID" 2>/dev/null || true
  wait_exit 10
  ends[$EXIT_CODE]=$((${ends[$EXIT_CODE]:-0} + 1))
  [ "$EXIT_CODE" -ne 134 ] || fail_later "start $i aborted: $(head -n1 "$WORK/kestrava.$KPID.log")"
done
note "$STARTS starts: $(for code in "${!ends[@]}"; do printf 'exit %s: %s; ' "$code" "${ends[$code]}"; done)"
finish
