# Shared by the end-to-end tests and scripts/screenshot.sh: the real velmora in
# a private Xvfb, driven with xdotool, in a fresh working directory, and
# everything torn down on any exit. Source it, then call x_session_start.
#
# Layout of the window (1380x860 at the screen's origin; it is deterministic,
# and these centres were taken from the headless panels' widget probe):
readonly X_PIPELINE_BUTTON="138 216"   # "1+2. ESEGUI PIPELINE COMPLETA", 260x38
readonly X_PERPETUAL_BUTTON="377 216"  # "AVVIA RANGE PERPETUO", 200x38
readonly X_EXPORT_BUTTON="580 258"     # "Esporta su File (.txt / .csv)", after a run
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
  exit 1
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
# working directory; exports DISPLAY.
x_session_start() {
  local source_dir=$1
  X_SESSION_DIR=$(mktemp -d /tmp/velmora_e2e.XXXXXX)
  trap x_session_cleanup EXIT
  trap 'exit 1' INT TERM
  cc -o "$X_SESSION_DIR/close_window" "$source_dir/scripts/close_window.c" -lX11 ||
    fail "cannot build the close helper"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$X_SESSION_DIR/display" \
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
  (cd "$X_SESSION_DIR/work" && exec "$binary") >"$X_SESSION_DIR/velmora.log" 2>&1 &
  VELMORA_PID=$!
  poll 60 find_velmora_window || fail "no velmora window"
  xdotool windowmove "$VELMORA_WINDOW" 0 0
}

# click "X Y": a left click at window coordinates (the window sits at 0,0).
click_at() {
  local xy=($1)
  xdotool mousemove "${xy[0]}" "${xy[1]}" click 1
}

# The worker's thread shows in the process's thread count.
thread_count() { ls "/proc/$VELMORA_PID/task" | wc -l; }

# Gone, or a zombie waiting to be reaped by this shell.
velmora_ended() {
  local state
  state=$(ps -o stat= -p "$VELMORA_PID" 2>/dev/null)
  [[ -z "$state" || "$state" == Z* ]]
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
