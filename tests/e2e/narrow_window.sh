#!/usr/bin/env bash
# The real window at 900 pixels wide, where the row of parameters ends off
# screen: its horizontal scroll bar brings "Divisore Forbice" into reach. The
# "+" clicked there sets the divisor to 11, which the exported report shows:
# it equals velmora-cli's report with --divisor 11.
# Usage: narrow_window.sh BUILD_DIR
set -uo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=${VELMORA_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
source "$source_dir/scripts/x_session.bash"

# Scrolled to its right end at this width the main window shows its content
# 337 pixels further left: the widest row, the actions, ends 1229 pixels from
# the window's left edge with "Ingranaggi" (the headless panels' widget probe
# gives the unscrolled centres). The actions are clicked back at the left end.
readonly NARROW_WIDTH=900
readonly SCROLL_BAR_Y=853
readonly DIVISOR_PLUS="630 195"         # "+" of "Divisore Forbice" (967 unscrolled)
readonly LOCK_ROW_AREA="150 16 311 290" # "Copia Report Completo" once a lock exists

x_session_start "$source_dir"
start_velmora "$build_dir/velmora"
report="$X_SESSION_DIR/work/report_velmora.txt"

xdotool windowsize "$VELMORA_WINDOW" "$NARROW_WIDTH" 860
narrow() { [[ $(xdotool getwindowgeometry "$VELMORA_WINDOW") == *"Geometry: ${NARROW_WIDTH}x"* ]]; }
poll 30 narrow || fail "the window did not take the width $NARROW_WIDTH"
sleep 0.5

# drag_thumb X1 X2 ...: drags the scroll bar's thumb along, in steps a frame
# can follow.
drag_thumb() {
  xdotool mousemove "$1" "$SCROLL_BAR_Y"
  sleep 0.2
  xdotool mousedown 1
  shift
  for x in "$@"; do
    sleep 0.1
    xdotool mousemove "$x" "$SCROLL_BAR_Y"
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
}

drag_thumb 60 200 400 600 800 895
click_at "$DIVISOR_PLUS"
sleep 0.3
drag_thumb 800 600 400 200 5
click_at "$X_PIPELINE_BUTTON"
poll 120 area_shows_content "$LOCK_ROW_AREA" || fail "no results after the pipeline click"
click_at "$X_EXPORT_BUTTON"
poll 30 test -s "$report" || fail "no report after the export click"

expected="$X_SESSION_DIR/expected.txt"
"$build_dir/velmora-cli" --divisor 11 >"$expected" || fail "velmora-cli failed"
cmp -s "$report" "$expected" || fail "the window's report differs from velmora-cli --divisor 11"

close_velmora
[[ "$VELMORA_EXIT" == 0 ]] || fail "exit code $VELMORA_EXIT after closing, expected 0"
echo "narrow window: Divisore Forbice reached through the scroll bar at $NARROW_WIDTH px"
