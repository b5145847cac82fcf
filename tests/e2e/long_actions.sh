#!/usr/bin/env bash
# The real window during long actions at 8000 digits: it keeps answering
# the pointer while the full pipeline, the exact stage's Calcola at
# 10^1000000 and a Solo Mano from "abc" / 99532 run; a click made during an
# action lands where it was made; the exact window gives its memory back
# when closed; and closing the window during an action ends the process at
# once.
#
# The answer time is measured from outside: the pointer moves onto the
# "Frazioni Esatte" button (enabled while actions run) or off it, and the
# time until the button's highlight changes on screen is taken. It bounds the
# longest frame from above (plus the time of one screen capture).
# Usage: long_actions.sh BUILD_DIR
set -uo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=${VELMORA_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
source "$source_dir/scripts/x_session.bash"

readonly DIGITS_FIELD="40 168"      # "Cifre Costante"
readonly GENERATE_PI="292 168"      # "Genera Pi Greco"
readonly NUM_FIELD="598 226"
readonly DEN_FIELD="742 226"
readonly SOLO_MANO="890 230"
readonly PROBE_ON="$X_EXACT_BUTTON" # "Frazioni Esatte"
readonly PROBE_OFF="1300 230"       # nothing there
readonly PROBE_AREA="140 30 958 212"
readonly STATUS_AREA="165 14 8 262" # the action's line under the action row, left of the exact window
readonly EXACT_MAX_DEN="426 386"    # "a" of "Den da ... a ...", the exact window at its first place
readonly EXACT_CLOSE="1168 359"
readonly EXACT_TITLE_AREA="160 12 320 354" # its title, between the action line and the Num note
# Limits: an answer includes screen captures, which take hundreds of ms on a
# loaded machine, so its limit only tells a live window from a frozen one
# (the frame benchmark times the frames themselves); memory in MiB; the
# close in ms, which likewise only tells a close that ends the action from
# one that waits for it: Solo Mano runs for minutes, while a busy machine
# can take a second to tear a window down.
readonly ANSWER_LIMIT_MS=${ANSWER_LIMIT_MS:-3000}
readonly PEAK_LIMIT_MB=300
readonly SETTLED_LIMIT_MB=200
readonly CLOSE_LIMIT_MS=10000
# A sanitizer build holds shadow memory and runs everything several times
# slower, its screen captures too: there the limits say nothing of the
# program, and only the behaviour is checked.
sanitized=0
grep -q '^VELMORA_SANITIZE:STRING=.' "$build_dir/CMakeCache.txt" 2>/dev/null && sanitized=1

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# type_into "X Y" TEXT: replaces the text of the field at X Y.
type_into() {
  click_at "$1"
  sleep 0.5
  xdotool keydown ctrl keydown a
  sleep 0.3
  xdotool keyup a keyup ctrl
  xdotool type --delay 20 "$2"
  xdotool key Return
  sleep 0.5
}

# answer_ms "X Y": moves the pointer there (on or off the probe) and prints
# the ms until the probe's pixels change (the cap, 20 s, when they never do).
answer_ms() {
  local before start
  before=$(area_checksum "$PROBE_AREA")
  start=$(now_ms)
  xdotool mousemove $1
  while [[ $(area_checksum "$PROBE_AREA") == "$before" ]]; do
    (($(now_ms) - start < 20000)) || break
  done
  echo $(($(now_ms) - start))
}

action_running() { area_shows_content "$STATUS_AREA"; }

# longest_answer SECONDS: probes while an action runs (once at least), for
# at most SECONDS; prints the longest answer in ms.
longest_answer() {
  local deadline=$((SECONDS + $1)) longest=0 ms place
  xdotool mousemove $PROBE_OFF
  while :; do
    for place in "$PROBE_ON" "$PROBE_OFF"; do
      ms=$(answer_ms "$place")
      ((ms > longest)) && longest=$ms
    done
    ((SECONDS < deadline)) && action_running || break
  done
  echo "$longest"
}

memory_mb() { awk -v key="$1:" '$1 == key {printf "%d\n", $2 / 1024}' "/proc/$VELMORA_PID/status"; }

x_session_start "$source_dir"
start_velmora "$build_dir/velmora"

type_into "$DIGITS_FIELD" 8000
click_at "$GENERATE_PI"
sleep 1

# The full pipeline at 8000 digits.
click_at "$X_PIPELINE_BUTTON"
poll 10 action_running || fail "no progress line after the pipeline click"
pipeline_ms=$(longest_answer 120)
poll 120 results_shown || fail "no results after the pipeline"
poll 60 eval '! action_running' || fail "the pipeline did not end"

# The exact stage to 10^1000000, its memory at peak and after its window closes.
click_at "$X_EXACT_BUTTON"
sleep 1
type_into "$EXACT_MAX_DEN" "10^1000000"
before_calcola_mb=$(memory_mb VmRSS)
click_at "$X_EXACT_CALCOLA"
poll 10 action_running || fail "no progress line after Calcola"
calcola_ms=$(longest_answer 120)
poll 120 eval '! action_running' || fail "Calcola did not end"
sleep 1
peak_mb=$(memory_mb VmHWM)
with_rows_mb=$(memory_mb VmRSS)
click_at "$EXACT_CLOSE"
sleep 2
settled_mb=$(memory_mb VmRSS)

# Solo Mano from "abc" / 99532: minutes of Stage 2.
type_into "$NUM_FIELD" abc
type_into "$DEN_FIELD" 99532
click_at "$SOLO_MANO"
poll 10 action_running || fail "no progress line after Solo Mano"
mano_ms=$(longest_answer 4)

# A click on "Frazioni Esatte" whose pointer moves on at once: the window
# opens all the same.
xdotool mousemove ${X_EXACT_BUTTON} click 1 mousemove ${PROBE_OFF}
exact_window_open() { area_shows_content "$EXACT_TITLE_AREA"; }
poll 10 exact_window_open || fail "a click made during Solo Mano did not land where it was made"

# Closing while Solo Mano runs.
action_running || fail "Solo Mano ended before the close"
start=$(now_ms)
"$X_SESSION_DIR/close_window" "$VELMORA_WINDOW" || fail "close request not sent"
until velmora_ended; do
  (($(now_ms) - start < 60000)) || fail "velmora did not exit after the close request"
  sleep 0.005
done
close_ms=$(($(now_ms) - start))
VELMORA_EXIT=0
wait "$VELMORA_PID" || VELMORA_EXIT=$?
VELMORA_PID=""

echo "longest answer (ms): pipeline $pipeline_ms, Calcola 10^1000000 $calcola_ms, Solo Mano $mano_ms"
echo "memory (MiB): before Calcola $before_calcola_mb, peak $peak_mb, with the rows $with_rows_mb," \
  "after closing the exact window $settled_mb"
echo "close during Solo Mano: $close_ms ms, exit code $VELMORA_EXIT"
[[ "$VELMORA_EXIT" == 0 ]] || fail "exit code $VELMORA_EXIT after closing, expected 0"
if ((sanitized)); then
  echo "long actions: sanitizer build, answers, memory and close time not held to their limits"
  exit 0
fi
for ms in "$pipeline_ms" "$calcola_ms" "$mano_ms"; do
  ((ms <= ANSWER_LIMIT_MS)) || fail "the window took $ms ms to answer during an action"
done
((peak_mb <= PEAK_LIMIT_MB)) || fail "peak memory $peak_mb MiB over $PEAK_LIMIT_MB"
((settled_mb < SETTLED_LIMIT_MB)) || fail "memory after closing the exact window $settled_mb MiB"
((close_ms <= CLOSE_LIMIT_MS)) || fail "the close took $close_ms ms"
echo "long actions: the window answered, placed the click, gave its memory back and closed"
