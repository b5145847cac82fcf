#!/usr/bin/env bash
# A full pipeline at 8000 digits through velmora-cli. In the sanitizer build
# this is the memory check: AddressSanitizer watches every access and
# LeakSanitizer reports any leak at exit, failing the run.
set -euo pipefail
build=${1:?usage: memory_check.sh BUILD_DIR}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$build/velmora-cli" --generate pi --digits 8000 --summary >"$out"
last=$(tail -n 1 "$out")
if [ "$last" != "cifre esatte: 8000 / 8000" ]; then
  echo "unexpected summary: $last" >&2
  exit 1
fi
echo "8000-digit pipeline: $last"
