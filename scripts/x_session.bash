# Shared by the end-to-end tests and scripts/screenshot.sh: the real velmora in
# a private Xvfb, driven with xdotool, in a fresh working directory, and
# everything torn down on any exit. Source it, then call x_session_start.
#
# Layout of the window (1380x860 at the screen's origin; it is deterministic,
# and these centres were taken from the headless panels' widget probe):
readonly X_PIPELINE_BUTTON="139 222"   # "1+2. ESEGUI PIPELINE COMPLETA", 260x38
readonly X_PERPETUAL_BUTTON="378 222"  # "AVVIA RANGE PERPETUO", 200x38
readonly X_STOP_BUTTON="345 222"       # "STOP PERPETUO", 130x38, while the worker runs
readonly X_EXPORT_BUTTON="580 294"     # "Esporta su File (.txt / .csv)", after a run
readonly X_EXACT_BUTTON="1030 222"      # "Frazioni Esatte", 150x38, after "Solo Mano"
readonly X_EXACT_CALCOLA="834 386"     # "Calcola" in the exact stage's window
# Inside that window (1000x490 at 180,350 when first opened), below its
# inputs: empty until "Calcola" fills the table.
readonly X_EXACT_TABLE_AREA="400 150 250 660"
readonly X_GEARS_BUTTON="1174 222"     # "Ingranaggi", 120x38, after "Frazioni Esatte"
readonly X_GEARS_CALCOLA="756 447"     # "Calcola" in the gear-train window
# Inside that window (960x450 at 220,390 when first opened, above the exact
# one), below its inputs and summary: empty until a search fills the table.
readonly X_GEARS_TABLE_AREA="600 150 400 660"
# xdotool matches window names as regular expressions: the title's start.
readonly X_WINDOW_TITLE="^Velmora // Braccia "

X_SESSION_DIR=""
XVFB_PID=""
VELMORA_PID=""
VELMORA_WINDOW=""
VELMORA_EXIT=""

x_session_cleanup() {
  if [[ -n "$VELMORA_PID" ]] && kill -0 "$VELMORA_PID" 2>/dev/null; then
    kill "$VELMORA_PID" 2>/dev/null
    wait "$VELMORA_PID" 2>/dev/null
  fi
  if [[ -n "$XVFB_PID" ]] && kill -0 "$XVFB_PID" 2>/dev/null; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  if [[ -n "$X_SESSION_DIR" ]]; then rm -rf "$X_SESSION_DIR"; fi
}

fail() {
  echo "FAIL: $*" >&2
  if [[ -s "$X_SESSION_DIR/velmora.log" ]]; then
    echo "--- velmora's output:" >&2
    tail -n 60 "$X_SESSION_DIR/velmora.log" >&2
  fi
  x_session_report >&2
  exit 1
}

# What a failure needs to be understood afterwards: the X server's state and
# output, the windows it holds and where velmora stands.
x_session_report() {
  [[ -n "$X_SESSION_DIR" ]] || return 0
  echo "--- display ${DISPLAY:-unset}; Xvfb $( [[ -n "$XVFB_PID" ]] && kill -0 "$XVFB_PID" 2>/dev/null &&
    echo running || echo gone)"
  if [[ -s "$X_SESSION_DIR/xvfb.log" ]]; then tail -n 20 "$X_SESSION_DIR/xvfb.log"; fi
  if [[ -n "$VELMORA_PID" && -r "/proc/$VELMORA_PID/status" ]]; then
    echo "--- velmora: $(awk '/^State:|^Threads:/ {printf "%s ", $0}' "/proc/$VELMORA_PID/status")" \
      "waiting in $(cat "/proc/$VELMORA_PID/wchan" 2>/dev/null)"
  fi
  echo "--- named windows:"
  xdotool search --name . getwindowname %@ 2>&1 | head -n 20
}

# poll SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Starts Xvfb on a free display (it picks the number itself) and makes a fresh
# working directory; exports DISPLAY. The server must not reset when its last
# client leaves: every xdotool and import call is a client of its own, and a
# velmora that connects while the server resets is dropped ("Failed to open
# display"), as is an xdotool click.
x_session_start() {
  local source_dir=$1
  X_SESSION_DIR=$(mktemp -d /tmp/velmora_e2e.XXXXXX)
  trap x_session_cleanup EXIT
  trap 'exit 1' INT TERM
  cc -o "$X_SESSION_DIR/close_window" "$source_dir/scripts/close_window.c" -lX11 ||
    fail "cannot build the close helper"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$X_SESSION_DIR/display" \
    >"$X_SESSION_DIR/xvfb.log" 2>&1 &
  XVFB_PID=$!
  poll 30 test -s "$X_SESSION_DIR/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$X_SESSION_DIR/display")"
}

find_velmora_window() {
  VELMORA_WINDOW=$(xdotool search --name "$X_WINDOW_TITLE" 2>/dev/null | head -n1)
  [[ -n "$VELMORA_WINDOW" ]]
}

# Starts velmora in the session's directory and waits for its window.
start_velmora() {
  local binary=$1
  mkdir -p "$X_SESSION_DIR/work"
  # In the sanitizer build the window program keeps every memory check but the
  # leak check at exit: by then glfwTerminate has unloaded the software GL
  # driver (swrast_dri.so), so its allocations show as an unknown module that
  # no suppression can name, and LeakSanitizer's tracer also crashes at times
  # among the driver's exiting threads. Our own code's leaks are checked by the
  # headless panel tests, which run the same panels and actions.
  (cd "$X_SESSION_DIR/work" &&
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec "$binary") \
    >"$X_SESSION_DIR/velmora.log" 2>&1 &
  VELMORA_PID=$!
  window_or_exit() { find_velmora_window || velmora_ended; }
  poll 60 window_or_exit || fail "no velmora window after 60 s"
  if [[ -z "$VELMORA_WINDOW" ]]; then
    local code=0
    wait "$VELMORA_PID" || code=$?
    VELMORA_PID=""
    fail "velmora ended with exit code $code before its window showed"
  fi
  xdotool windowmove "$VELMORA_WINDOW" 0 0
  # A click needs a drawn frame: Dear ImGui finds the hovered widget from it.
  poll 60 area_shows_content "$X_TITLE_LINE_AREA" || fail "the window shows no control panel"
}

# click "X Y": a left click at window coordinates (the window sits at 0,0).
click_at() {
  local xy=($1)
  xdotool mousemove "${xy[0]}" "${xy[1]}" click 1
}

# The backend reads the pointer when a frame starts, not with each event: a
# click counts only if the pointer is still on the button when the frame that
# sees the release begins. So after a click the pointer stays until the screen
# shows the click's effect.

# True when the screen area "W H X Y" is not a flat colour (it shows text).
area_shows_content() {
  local a=($1)
  local deviation
  deviation=$(import -window root -crop "${a[0]}x${a[1]}+${a[2]}+${a[3]}" +repage png:- 2>/dev/null |
    identify -format '%[fx:standard_deviation]' - 2>/dev/null) || return 1
  awk -v d="$deviation" 'BEGIN {exit !(d > 0.05)}'
}

# The title line of the control panel, drawn from the first frame on.
readonly X_TITLE_LINE_AREA="300 14 8 24"
# "AGGANCIO FINALE:", drawn in green once a lock exists (the first frame's
# grey hint stands on the same line).
readonly X_FINAL_LOCK_AREA="160 20 8 287"
results_shown() { area_has_colour "$X_FINAL_LOCK_AREA" "#4ade80" 20; }

# Inside the frames of the plots (w h x y): "GRAFICO ERRORE" beside the Stage 1
# table, "CONVERGENZA MANO" under the Stage 2 log, and the exact window's plot.
readonly X_ERROR_PLOT_AREA="250 250 580 523"
readonly X_CONVERGENCE_PLOT_AREA="250 80 990 738"
readonly X_EXACT_PLOT_AREA="250 110 830 675"

# True when at least $3 pixels of the area $1 have the colour $2 ("#38bdf8").
area_has_colour() {
  local a=($1)
  local count
  count=$(import -window root -crop "${a[0]}x${a[1]}+${a[2]}+${a[3]}" +repage png:- 2>/dev/null |
    convert - -fuzz 8% -fill black +opaque "$2" -fill white -opaque "$2" \
      -format '%[fx:round(mean*w*h)]' info: 2>/dev/null) || return 1
  ((count >= $3))
}

# The counter "Den: N" beside "STOP PERPETUO" while the worker runs.
readonly X_PERPETUAL_COUNTER_AREA="100 14 418 224"

# The control panel's message line under the action row.
readonly X_MESSAGE_LINE_AREA="700 14 8 262"
# The action row right of the perpetual range's slot: Num, Den, "Solo Mano",
# "Frazioni Esatte", "Ingranaggi".
readonly X_ACTION_ROW_RIGHT_AREA="700 42 535 213"
readonly X_GENERATE_PI="292 168"      # "Genera Pi Greco"
# "Salva Grafico (.svg)" on the error plot's title line, after a run, and
# "Sostituisci" of the prompt it brings on the lock area's line when its file exists.
readonly X_SAVE_ERROR_PLOT="662 498"
readonly X_REPLACE_BUTTON="196 321"

# Inside the target box, below its label (the box spans the window's width).
readonly X_TARGET_BOX="300 90"

# replace_target TEXT: selects the whole target box and types TEXT over it.
# The box takes the keys once a frame has seen the click, and the backend
# reads Ctrl+A from the keys held when a frame starts: hold them that long.
# Typed characters are queued, so they need no such care.
replace_target() {
  click_at "$X_TARGET_BOX"
  sleep 1
  xdotool keydown ctrl keydown a
  sleep 0.5
  xdotool keyup a keyup ctrl
  xdotool type --delay 30 "$1"
  sleep 1
}

# The raw pixels of the screen area "W H X Y", as one checksum.
area_checksum() {
  local a=($1)
  import -window root -crop "${a[0]}x${a[1]}+${a[2]}+${a[3]}" +repage rgb:- 2>/dev/null | md5sum
}

# cpu_percent SECONDS: velmora's CPU time (all its threads, user and system)
# over the next SECONDS of wall time, in percent of one core.
cpu_percent() {
  local ticks0 ticks1 start end
  ticks0=$(awk '{print $14 + $15}' "/proc/$VELMORA_PID/stat")
  start=$(date +%s.%N)
  sleep "$1"
  ticks1=$(awk '{print $14 + $15}' "/proc/$VELMORA_PID/stat")
  end=$(date +%s.%N)
  awk -v a="$ticks0" -v b="$ticks1" -v s="$start" -v e="$end" -v hz="$(getconf CLK_TCK)" \
    'BEGIN {printf "%.2f\n", 100 * (b - a) / hz / (e - s)}'
}

# The worker's thread shows in the process's thread count.
thread_count() { ls "/proc/$VELMORA_PID/task" | wc -l; }

# Gone, or a zombie waiting to be reaped by this shell.
velmora_ended() {
  local state
  state=$(awk '{print $3}' "/proc/$VELMORA_PID/stat" 2>/dev/null)
  [[ -z "$state" || "$state" == Z ]]
}

# Asks the window to close and waits for the process; its exit code goes to
# VELMORA_EXIT (not a subshell: only this shell can wait for its child).
close_velmora() {
  "$X_SESSION_DIR/close_window" "$VELMORA_WINDOW" || fail "close request not sent"
  poll 60 velmora_ended || fail "velmora did not exit after the close request"
  VELMORA_EXIT=0
  wait "$VELMORA_PID" || VELMORA_EXIT=$?
  VELMORA_PID=""
}
