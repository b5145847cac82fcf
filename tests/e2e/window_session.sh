#!/usr/bin/env bash
# The real window under Xvfb, driven as a user drives it: the full pipeline,
# the export, a plot saved and replaced, a look at the screen and at both plots, the exact stage's
# window with its plot, the gear-train window, and a close
# while the perpetual range runs.
# Usage: window_session.sh BUILD_DIR
set -uo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=${VELMORA_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
source "$source_dir/scripts/x_session.bash"

x_session_start "$source_dir"
start_velmora "$build_dir/velmora"
report="$X_SESSION_DIR/work/report_velmora.txt"

results_shown && fail "a lock is shown before any run"
click_at "$X_PIPELINE_BUTTON"
poll 120 results_shown || fail "no results after the pipeline click"
click_at "$X_EXPORT_BUTTON"
poll 30 test -s "$report" || fail "no report_velmora.txt after the export click"

# Sections of the report: the rows between a column header and the next empty line.
section_rows() { awk -v header="$1" '$0 == header {on = 1; next} on && $0 == "" {exit} on {n++} END {print n + 0}' "$report"; }
stage1=$(section_rows "Num;Den;Rapporto;Scarto")
log=$(section_rows "Ciclo;Numeratore;Denominatore;Rapporto")
[[ "$stage1" == 161 ]] || fail "Stage 1 rows: $stage1, expected 161"
grep -qx -- "--- STADIO 1: MATRICE RANGE POSITIVI (161 punti) ---" "$report" || fail "Stage 1 heading"
[[ "$log" == 39 ]] || fail "log rows: $log, expected 39"
grep -qx -- "--- STADIO 2: LOG CONVERGENZA RADAR (39 step) ---" "$report" || fail "log heading"

# "[150 / 150 cifre esatte]": the lock ratio agrees with the target on all its
# 150 decimals (the target line follows "TARGET:", the ratio its label).
target=$(awk 'prev == "TARGET:" {print; exit} {prev = $0}' "$report")
ratio=$(sed -n 's/^Rapporto:     //p' "$report")
decimals=${target#*.}
[[ "${target%%.*}" == "${ratio%%.*}" ]] || fail "integer parts differ: $target / $ratio"
[[ ${#decimals} == 150 ]] || fail "target decimals: ${#decimals}, expected 150"
[[ "${ratio#*.}" == "$decimals" ]] || fail "ratio and target differ within their 150 decimals"
[[ "$target" == 3.14159265358979323846* ]] || fail "target: $target"

# "Salva Grafico (.svg)" of the error plot writes a file of its own; with the
# file there, a second click asks first, and only "Sostituisci" replaces it.
plot="$X_SESSION_DIR/work/grafico_errore.svg"
click_at "$X_SAVE_ERROR_PLOT"
poll 30 test -s "$plot" || fail "no grafico_errore.svg after Salva Grafico"
echo "a file of the user's" >"$plot"
click_at "$X_SAVE_ERROR_PLOT"
sleep 1
[[ $(cat "$plot") == "a file of the user's" ]] || fail "the plot's file was replaced without asking"
click_at "$X_REPLACE_BUTTON"
poll 30 grep -q '<svg' "$plot" || fail "Sostituisci did not replace the plot's file"
[[ -e "$X_SESSION_DIR/work/grafico_velmora.svg" ]] && fail "the old file of both plots was written"

# The window shows the results, not a blank surface.
import -window root "$X_SESSION_DIR/screen.png" || fail "no screenshot"
deviation=$(identify -format '%[fx:standard_deviation]' "$X_SESSION_DIR/screen.png")
awk -v d="$deviation" 'BEGIN {exit !(d > 0.05)}' || fail "blank screen (deviation $deviation)"

# Both plots show: Stage 1's points (their colour) in "GRAFICO ERRORE", the
# convergence's points in "CONVERGENZA MANO".
area_has_colour "$X_ERROR_PLOT_AREA" "#38bdf8" 30 || fail "no Stage 1 points in the error plot"
area_has_colour "$X_CONVERGENCE_PLOT_AREA" "#4ade80" 30 || fail "no points in the lock's convergence"

# "Frazioni Esatte" opens the exact stage's window over the results, empty
# until "Calcola" fills its table.
click_at "$X_EXACT_BUTTON"
exact_window_blank() { ! area_shows_content "$X_EXACT_TABLE_AREA"; }
poll 30 exact_window_blank || fail "no exact stage window over the results"
click_at "$X_EXACT_CALCOLA"
poll 60 area_shows_content "$X_EXACT_TABLE_AREA" || fail "no exact rows after Calcola"
poll 30 area_has_colour "$X_EXACT_PLOT_AREA" "#f97316" 30 || fail "no exact points in its error plot"
import -window root "$X_SESSION_DIR/plots.png" || fail "no screenshot of the plots"

# "Ingranaggi" opens the gear-train window above it; "Calcola" searches three
# stages of 12..100 on the action worker, and the table shows once it ends.
click_at "$X_GEARS_BUTTON"
gears_window_blank() { ! area_shows_content "$X_GEARS_TABLE_AREA"; }
poll 30 gears_window_blank || fail "no gear-train window over the exact one"
click_at "$X_GEARS_CALCOLA"
poll 60 area_shows_content "$X_GEARS_TABLE_AREA" || fail "no gear trains after Calcola"
if [[ -n "${VELMORA_GEARS_SHOT:-}" ]]; then import -window root "$VELMORA_GEARS_SHOT"; fi

# Close while the perpetual range runs: the worker is stopped and joined, exit 0.
threads=$(thread_count)
click_at "$X_PERPETUAL_BUTTON"
worker_started() { (($(thread_count) > threads)); }
poll 60 worker_started || fail "the perpetual worker did not start"
close_velmora
[[ "$VELMORA_EXIT" == 0 ]] || fail "exit code $VELMORA_EXIT after closing, expected 0"
[[ -s "$X_SESSION_DIR/work/imgui.ini" ]] || fail "imgui.ini not written at shutdown"
echo "window session: pipeline, export, screenshot, plots, exact window, gear-train window and close passed"
