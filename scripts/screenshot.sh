#!/usr/bin/env bash
# A picture of the window after a full pipeline run, for the README.
# Usage: scripts/screenshot.sh BUILD_DIR OUT.png
set -uo pipefail
[[ $# == 2 ]] || { echo "usage: $0 BUILD_DIR OUT.png" >&2; exit 2; }
build_dir=$(cd "$1" && pwd)
out=$(realpath -m "$2")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/scripts/x_session.bash"

x_session_start "$source_dir"
start_velmora "$build_dir/velmora"
click_at "$X_PIPELINE_BUTTON"
poll 120 results_shown || fail "no results after the pipeline click"
# The export shows "Salvato!" beside its button.
click_at "$X_EXPORT_BUTTON"
poll 30 test -s "$X_SESSION_DIR/work/report_velmora.txt" || fail "the export did not happen"
xdotool mousemove 1500 950  # the pointer off the window, so that nothing is hovered
sleep 0.3                   # one more frame drawn without the hover
mkdir -p "$(dirname "$out")"
import -window "$VELMORA_WINDOW" "$out" || fail "no screenshot"
close_velmora
echo "wrote $out"
