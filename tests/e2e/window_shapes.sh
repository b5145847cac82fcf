#!/usr/bin/env bash
# The exact window with a set of denominators, driven as a user drives it:
# 2^0..6 typed into "Denominatori" on the target 0.7, "Calcola", and the last
# row, the nearest 64th, copied with "Copia riga" and read from the clipboard.
# Usage: window_shapes.sh BUILD_DIR
set -uo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=${VELMORA_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
source "$source_dir/scripts/x_session.bash"

# The clipboard is read through Tk, the one reader at hand on most systems;
# without it the rows are still checked on the screen.
have_tk=1
python3 -c 'import tkinter' 2>/dev/null || have_tk=0

# Inside the exact window at its first place: "Denominatori", and the fifth
# row of the table (the last of 2^0..6 on 0.7).
readonly DEN_SET_FIELD="570 455"
readonly FIFTH_ROW="200 714"

x_session_start "$source_dir"
start_velmora "$build_dir/velmora"
replace_target "0.7"
click_at "$X_EXACT_BUTTON"
exact_window_blank() { ! area_shows_content "$X_EXACT_TABLE_AREA"; }
poll 30 exact_window_blank || fail "no exact stage window"

click_at "$DEN_SET_FIELD"
sleep 1
xdotool type --delay 30 "2^0..6"
sleep 1
click_at "$X_EXACT_CALCOLA"
poll 60 area_shows_content "$X_EXACT_TABLE_AREA" || fail "no exact rows after Calcola"
sleep 1

# "Copia riga" from the row's menu: the row as the table shows it, its cells
# separated by tabs.
clipboard() { python3 -c 'import tkinter; r = tkinter.Tk(); r.withdraw(); print(r.clipboard_get())' 2>/dev/null; }
if [[ $have_tk == 1 ]]; then
  xdotool mousemove ${FIFTH_ROW% *} ${FIFTH_ROW#* } click 3
  sleep 1
  xdotool mousemove_relative 20 10 click 1
  copied_row() { [[ "$(clipboard)" == 45$'\t'64$'\t'forma$'\t'* ]]; }
  poll 30 copied_row || fail "the fifth row copied is not 45/64 of the set: '$(clipboard)'"
else
  echo "no python3 tkinter: the copied row is not read back"
fi

xdotool mousemove 1500 950
sleep 0.5
import -window root "$X_SESSION_DIR/shapes.png" || fail "no screenshot"
if [[ -n "${VELMORA_SHAPES_SHOT:-}" ]]; then cp "$X_SESSION_DIR/shapes.png" "$VELMORA_SHAPES_SHOT"; fi
close_velmora
[[ "$VELMORA_EXIT" == 0 ]] || fail "exit code $VELMORA_EXIT after closing, expected 0"
echo "window shapes: a den-set's rows, the nearest 64th copied from its row"
