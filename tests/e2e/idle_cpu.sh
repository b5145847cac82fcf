#!/usr/bin/env bash
# The real window under Xvfb (no vertical sync, software rendering): idle, it
# sleeps until input arrives and uses under 2% of one core; while the
# perpetual range runs it keeps redrawing, so the counter beside "STOP
# PERPETUO" moves with no input at all; stopped, it is idle again.
# Usage: idle_cpu.sh BUILD_DIR
set -uo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=${VELMORA_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
source "$source_dir/scripts/x_session.bash"

readonly MAX_IDLE_CPU=2
below_limit() { awk -v c="$1" -v m="$MAX_IDLE_CPU" 'BEGIN {exit !(c < m)}'; }

x_session_start "$source_dir"
start_velmora "$build_dir/velmora"

# The pointer rests off every widget; the frames after the last input settle.
xdotool mousemove 1300 820
sleep 1
idle=$(cpu_percent 6)
below_limit "$idle" || fail "idle window: ${idle}% CPU, expected under ${MAX_IDLE_CPU}%"

threads=$(thread_count)
click_at "$X_PERPETUAL_BUTTON"
poll 30 area_shows_content "$X_PERPETUAL_COUNTER_AREA" || fail "no counter after the start click"
xdotool mousemove 1300 820
sleep 0.5
before=$(area_checksum "$X_PERPETUAL_COUNTER_AREA")
sleep 1
after=$(area_checksum "$X_PERPETUAL_COUNTER_AREA")
[[ "$before" != "$after" ]] || fail "the counter stood still while the worker ran"

click_at "$X_STOP_BUTTON"
worker_joined() { (($(thread_count) == threads)); }
poll 30 worker_joined || fail "the worker was not stopped by the stop click"
xdotool mousemove 1300 820
sleep 1
rows=$(cpu_percent 6)
below_limit "$rows" || fail "idle window with the worker's rows: ${rows}% CPU"

close_velmora
[[ "$VELMORA_EXIT" == 0 ]] || fail "exit code $VELMORA_EXIT after closing, expected 0"
echo "idle CPU: ${idle}% at start, ${rows}% after the perpetual range; live while it ran"
