#!/usr/bin/env bash
# The window in English: imgui.ini's "Lingua=English" from an earlier run
# opens it in English (its title says so too), a full run shows its results,
# and the choice is still in imgui.ini after the close. Set
# VELMORA_ENGLISH_SHOT=PATH to keep a picture of the English window.
# Usage: window_language.sh BUILD_DIR
set -uo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=${VELMORA_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
source "$source_dir/scripts/x_session.bash"

x_session_start "$source_dir"
mkdir -p "$X_SESSION_DIR/work"
printf '[Velmora][Impostazioni]\nLingua=English\n\n' >"$X_SESSION_DIR/work/imgui.ini"
start_velmora "$build_dir/velmora"

english_title() {
  [[ $(xdotool getwindowname "$VELMORA_WINDOW") == "Velmora // Braccia (Integers) + Mano (BigInt Base 10^9)" ]]
}
poll 30 english_title || fail "the title is not English: $(xdotool getwindowname "$VELMORA_WINDOW")"

click_at "$X_PIPELINE_BUTTON"
poll 120 results_shown || fail "no results after the pipeline click"
xdotool mousemove 1500 950
sleep 0.5
import -window root "$X_SESSION_DIR/english.png" || fail "no screenshot"
deviation=$(identify -format '%[fx:standard_deviation]' "$X_SESSION_DIR/english.png")
awk -v d="$deviation" 'BEGIN {exit !(d > 0.05)}' || fail "blank screen (deviation $deviation)"
if [[ -n "${VELMORA_ENGLISH_SHOT:-}" ]]; then cp "$X_SESSION_DIR/english.png" "$VELMORA_ENGLISH_SHOT"; fi

close_velmora
[[ "$VELMORA_EXIT" == 0 ]] || fail "exit code $VELMORA_EXIT after closing, expected 0"
grep -qx 'Lingua=English' "$X_SESSION_DIR/work/imgui.ini" || fail "imgui.ini forgot the language"
echo "window language: English from imgui.ini, results shown, the choice kept"
