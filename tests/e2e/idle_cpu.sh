#!/usr/bin/env bash
# The real window under Xvfb (no vertical sync, software rendering): idle, it
# sleeps until input arrives and uses under 2% of one core. While the
# perpetual range scans it keeps redrawing, so the counter beside "STOP
# PERPETUO" moves with no input at all; once the range has hit its target
# exactly (the double nearest pi, at q = 78256779) or is stopped, it is idle
# again.
# Usage: idle_cpu.sh BUILD_DIR
set -uo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=${VELMORA_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
source "$source_dir/scripts/x_session.bash"

readonly MAX_IDLE_CPU=2
below_limit() { awk -v c="$1" -v m="$MAX_IDLE_CPU" 'BEGIN {exit !(c < m)}'; }
# Over the limit, a second reading is taken and the lower one counts: a burst
# of load on a shared machine can spoil one reading, while a window that
# redraws without need is over the limit in both.
idle_cpu_percent() {
  local first second
  first=$(cpu_percent 6)
  if below_limit "$first"; then
    echo "$first"
    return
  fi
  second=$(cpu_percent 6)
  awk -v a="$first" -v b="$second" 'BEGIN {print (a < b ? a : b)}'
}
# The pointer rests off every widget; the frames after the last input settle.
rest_pointer() {
  xdotool mousemove 1300 820
  sleep 1
}
counter_still() {
  local before
  before=$(area_checksum "$X_PERPETUAL_COUNTER_AREA")
  sleep 1
  [[ "$(area_checksum "$X_PERPETUAL_COUNTER_AREA")" == "$before" ]]
}

x_session_start "$source_dir"
start_velmora "$build_dir/velmora"
threads=$(thread_count)
worker_joined() { (($(thread_count) == threads)); }

rest_pointer
idle=$(idle_cpu_percent)
below_limit "$idle" || fail "idle window: ${idle}% CPU, expected under ${MAX_IDLE_CPU}%"

# The initial target, pi: the range soon hits the double exactly and sits
# still, with STOP on screen, until it is stopped.
click_at "$X_PERPETUAL_BUTTON"
poll 30 area_shows_content "$X_PERPETUAL_COUNTER_AREA" || fail "no counter after the start click"
rest_pointer
poll 60 counter_still || fail "the range on pi never came to rest"
hit=$(idle_cpu_percent)
below_limit "$hit" || fail "range at rest after its exact hit: ${hit}% CPU"
click_at "$X_STOP_BUTTON"
poll 30 worker_joined || fail "the worker was not stopped by the stop click"

# A target (1e19, written plainly, so that no note moves the buttons) whose
# every product leaves the 64-bit range never lands: the range
# scans on, and the counter moves with no input at all.
replace_target "10000000000000000000"
click_at "$X_PERPETUAL_BUTTON"
poll 30 area_shows_content "$X_PERPETUAL_COUNTER_AREA" || fail "no counter after the start click"
rest_pointer
counter_still && fail "the counter stood still while the worker scanned"

click_at "$X_STOP_BUTTON"
poll 30 worker_joined || fail "the worker was not stopped by the stop click"
rest_pointer
rows=$(idle_cpu_percent)
below_limit "$rows" || fail "idle window after the perpetual range: ${rows}% CPU"

close_velmora
[[ "$VELMORA_EXIT" == 0 ]] || fail "exit code $VELMORA_EXIT after closing, expected 0"
echo "idle CPU: ${idle}% at start, ${hit}% with the range at rest after its exact hit," \
  "${rows}% after STOP; live while it scanned"
