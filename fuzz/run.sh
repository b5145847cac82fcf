#!/usr/bin/env bash
# Runs every fuzz target for FUZZ_SECONDS (default 60) on a scratch copy of
# its corpus from fuzz/corpus/<target>; new inputs are merged back into the
# kept corpus only with FUZZ_MERGE=1. Prints executions, corpus size and
# findings per target; exits non-zero if any target found a crash.
set -u
build=${1:?usage: run.sh BUILD_DIR}
seconds=${FUZZ_SECONDS:-60}
root=$(cd "$(dirname "$0")" && pwd)
status=0
for bin in "$build"/*_fuzz; do
  name=$(basename "$bin" _fuzz)
  kept="$root/corpus/$name"
  mkdir -p "$kept"
  work=$(mktemp -d)
  artifacts=$(mktemp -d)
  cp -r "$kept"/. "$work"/ 2>/dev/null || true
  log="$artifacts/log.txt"
  "$bin" -max_total_time="$seconds" -print_final_stats=1 -timeout=60 -rss_limit_mb=4096 \
    -artifact_prefix="$artifacts/" "$work" >"$log" 2>&1
  rc=$?
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  crashes=$(find "$artifacts" -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' | wc -l)
  echo "$name: executions ${execs:-?}, corpus $(find "$work" -type f | wc -l) files, findings $crashes, exit $rc"
  if [ "$rc" -ne 0 ] || [ "$crashes" -ne 0 ]; then
    status=1
    tail -40 "$log"
    find "$artifacts" -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' | sed 's/^/  finding: /'
  fi
  if [ "${FUZZ_MERGE:-0}" = 1 ]; then
    "$bin" -merge=1 "$kept" "$work" >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
done
exit $status
