#!/usr/bin/env bash
# The perpetual range on pi at 1000 digits, in the real window: a double
# cannot hold the target, so the zero error it reaches is the double's end,
# not a fraction that nothing beats. The message says so in amber (a note),
# never in the green of a search that cannot be beaten; and the controls
# after the counter stand where they stood before the run, during it and after.
# Usage: perpetual_message.sh BUILD_DIR
set -uo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=${VELMORA_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
source "$source_dir/scripts/x_session.bash"

readonly OFF_WINDOW="1500 950"
x_session_start "$source_dir"
start_velmora "$build_dir/velmora"

# "Cifre Costante" starts at 1000.
click_at "$X_GENERATE_PI"
sleep 0.5
xdotool mousemove $OFF_WINDOW
sleep 0.5
stopped=$(area_checksum "$X_ACTION_ROW_RIGHT_AREA")

threads=$(thread_count)
click_at "$X_PERPETUAL_BUTTON"
xdotool mousemove $OFF_WINDOW
poll 30 area_shows_content "$X_PERPETUAL_COUNTER_AREA" || fail "no counter after the start click"
running=$(area_checksum "$X_ACTION_ROW_RIGHT_AREA")
[[ "$running" == "$stopped" ]] || fail "the controls after the counter moved when the run started"

# The hit comes within seconds (about 78 million denominators).
amber_message() { area_has_colour "$X_MESSAGE_LINE_AREA" "#fabf24" 40; }
poll 300 amber_message || fail "no amber message on the panel's line"
area_has_colour "$X_MESSAGE_LINE_AREA" "#4ade80" 5 && fail "the message claims, in green, that no fraction does better"

click_at "$X_STOP_BUTTON"
worker_joined() { (($(thread_count) <= threads)); }
poll 30 worker_joined || fail "the worker was not stopped by the stop click"
xdotool mousemove $OFF_WINDOW
sleep 0.5
after=$(area_checksum "$X_ACTION_ROW_RIGHT_AREA")
[[ "$after" == "$stopped" ]] || fail "the controls after the counter moved when the run stopped"

close_velmora
[[ "$VELMORA_EXIT" == 0 ]] || fail "exit code $VELMORA_EXIT after closing, expected 0"
echo "perpetual message: pi at 1000 digits ends with the double's note; the action row stayed put"
