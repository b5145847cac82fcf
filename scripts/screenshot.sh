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
sleep 0.3  # lets the click's release reach the window before the pointer moves
# The pipeline runs inside the frame of the click; the export that follows it
# shows "Salvato!" once the results are on screen.
report="$X_SESSION_DIR/work/report_velmora.txt"
export_done() {
  click_at "$X_EXPORT_BUTTON"
  sleep 0.4
  [[ -s "$report" ]]
}
poll 120 export_done || fail "the pipeline did not finish"
xdotool mousemove 1300 120  # the pointer off the buttons, so that none is highlighted
sleep 0.3                   # one more frame drawn without the hover
mkdir -p "$(dirname "$out")"
import -window "$VELMORA_WINDOW" "$out" || fail "no screenshot"
close_velmora
echo "wrote $out"
