#!/usr/bin/env bash
# Without a display GLFW cannot start: velmora ends with exit code 1 and shows
# nothing. Usage: no_display.sh BUILD_DIR
set -uo pipefail
build_dir=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/velmora_nodisplay.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

check() {
  local what=$1
  shift
  local code=0
  "$@" "$build_dir/velmora" >"$work/out.txt" 2>&1 || code=$?
  if [[ "$code" != 1 ]]; then
    echo "FAIL: $what: exit code $code, expected 1" >&2
    cat "$work/out.txt" >&2
    exit 1
  fi
}
check "DISPLAY unset" env -u DISPLAY -u WAYLAND_DISPLAY
# A display number on which no server listens.
check "DISPLAY without a server" env -u WAYLAND_DISPLAY DISPLAY=:4999
[[ ! -e "$work/imgui.ini" ]] || { echo "FAIL: imgui.ini written without a window" >&2; exit 1; }
echo "no display: exit code 1 both times"
