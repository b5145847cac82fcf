#!/usr/bin/env bash
# "Genera Espressione" in the real window under Xvfb: an expression typed into
# its field fills the target box with "Cifre Costante" decimals, the ones
# velmora-cli --expr prints; the pipeline's report then carries that target.
# Usage: expression_session.sh BUILD_DIR
set -uo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=${VELMORA_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
source "$source_dir/scripts/x_session.bash"

# Centres from the headless panels' layout: "Cifre Costante", the expression
# field and its button, on the generators' line.
readonly X_DIGITS_FIELD="40 168"
readonly X_EXPRESSION_FIELD="859 168"
readonly X_EXPRESSION_BUTTON="1012 168"

expected=$("$build_dir/velmora-cli" --expr 'log(3)/log(2)' --digits 30 --print-target) ||
  { echo "velmora-cli --expr failed" >&2; exit 1; }

x_session_start "$source_dir"
start_velmora "$build_dir/velmora"
report="$X_SESSION_DIR/work/report_velmora.txt"

# Select all the keys of a field as replace_target does, then type.
type_into() {
  click_at "$1"
  sleep 1
  xdotool keydown ctrl keydown a
  sleep 0.5
  xdotool keyup a keyup ctrl
  xdotool type --delay 30 "$2"
  xdotool key Return
  sleep 0.5
}
type_into "$X_DIGITS_FIELD" 30
type_into "$X_EXPRESSION_FIELD" 'log(3)/log(2)'
click_at "$X_EXPRESSION_BUTTON"
sleep 0.5
click_at "$X_PIPELINE_BUTTON"
poll 120 results_shown || fail "no results after the pipeline click"
click_at "$X_EXPORT_BUTTON"
poll 30 test -s "$report" || fail "no report_velmora.txt after the export click"
target=$(awk 'prev == "TARGET:" {print; exit} {prev = $0}' "$report")
# The report writes the target at Stage 2's scale: the box's text, then zeros.
rest=${target#"$expected"}
[[ "$target" == "$expected"* && "$rest" =~ ^0*$ ]] ||
  fail "report target: '$target', expected '$expected' and zeros"
close_velmora
[[ "$VELMORA_EXIT" == 0 ]] || fail "exit code $VELMORA_EXIT after closing, expected 0"
echo "expression session: the expression's decimals reached the target box and the report"
