#!/usr/bin/env bash
# The real window under Xvfb: the perpetual range on 0.00000001, where every
# denominator from 5e7 to 1e8 is a new row. The worker and the table keep the
# last million rows, so the process's memory rises by tens of megabytes and
# then stays flat instead of growing until the allocation fails; afterwards
# the window still answers STOP.
# Usage: perpetual_memory.sh BUILD_DIR
set -uo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=${VELMORA_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
source "$source_dir/scripts/x_session.bash"

readonly WATCH_SECONDS=${WATCH_SECONDS:-20}

x_session_start "$source_dir"
start_velmora "$build_dir/velmora"

resident_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$VELMORA_PID/status"; }
peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$VELMORA_PID/status"; }

replace_target "0.00000001"
before=$(resident_kb)
threads=$(thread_count)
click_at "$X_PERPETUAL_BUTTON"
worker_started() { (($(thread_count) > threads)); }
poll 60 worker_started || fail "the perpetual worker did not start"
# At least the list at its limit (32 MB of rows), else the target was not typed.
memory_grew() { (($(resident_kb) - before >= 30 * 1024)); }
poll 120 memory_grew || fail "memory rose by $((($(resident_kb) - before) / 1024)) MB only: was 0.00000001 typed?"

# Sample the resident memory while the worker fills the list and the frames
# copy it into the table.
samples=()
end=$((SECONDS + WATCH_SECONDS))
while ((SECONDS < end)); do
  samples+=("$(resident_kb)")
  sleep 0.25
done
peak=$(peak_kb)
growth_mb=$(((peak - before) / 1024))
last=${samples[-1]}
# The last quarter of the watch, when the list has long been at its limit.
tail_samples=("${samples[@]: -$((${#samples[@]} / 4))}")
lowest=$(printf '%s\n' "${tail_samples[@]}" | sort -n | head -n1)
highest=$(printf '%s\n' "${tail_samples[@]}" | sort -n | tail -n1)
echo "resident before ${before} kB, peak ${peak} kB (+${growth_mb} MB), last ${last} kB;" \
  "last quarter ${lowest}..${highest} kB"

# Unbounded, the 5e7 rows would take 1.6 GB in the list and as much in the table.
((growth_mb <= 600)) || fail "memory rose by ${growth_mb} MB"
(((highest - lowest) / 1024 <= 64)) || fail "memory still moving at the end: ${lowest}..${highest} kB"

# Still responsive: STOP joins the worker.
click_at "$X_PERPETUAL_BUTTON"
worker_stopped() { (($(thread_count) <= threads)); }
poll 60 worker_stopped || fail "STOP did not end the worker"
# The full pipeline empties the worker's list and replaces the table (with
# no rows: below 5e7 every numerator rounds to 0): their memory goes back.
stopped=$(resident_kb)
click_at "$X_PIPELINE_BUTTON"
poll 120 results_shown || fail "no results after the pipeline click"
memory_returned() { ((stopped - $(resident_kb) >= 48 * 1024)); }
poll 30 memory_returned ||
  fail "memory after the pipeline: $(resident_kb) kB, after STOP: ${stopped} kB"
after=$(resident_kb)
close_velmora
[[ "$VELMORA_EXIT" == 0 ]] || fail "exit code $VELMORA_EXIT after closing, expected 0"
echo "perpetual memory: +${growth_mb} MB at the peak, flat at the end, STOP answered;" \
  "$(((stopped - after) / 1024)) MB given back by the next pipeline run"
