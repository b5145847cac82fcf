#!/usr/bin/env bash
# `cmake --install` into a fresh prefix, then what it installed, used as a user
# uses it: velmora-cli's version and one run, the menu entry and its icon, the
# manual page through man. Usage: install.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: install.sh BUILD_DIR}" && pwd)
source_dir=${VELMORA_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
fail() { echo "FAIL: $*" >&2; exit 1; }
if [[ ! -x "$build/velmora" ]]; then
  echo "skipped: this build has no window program"
  exit 77
fi
work=$(mktemp -d /tmp/velmora_install.XXXXXX)
trap 'rm -rf "$work"' EXIT

# DESTDIR gathers every file the rules write, wherever they aim, under
# $work/root: a file anywhere but under $work/root$prefix escaped the prefix.
prefix=/opt/velmora
DESTDIR="$work/root" cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  fail "cmake --install: $(cat "$work/install.log")"
installed=$(cd "$work/root" && find . ! -type d | sed 's|^\./||' | sort)
expected=$(sed "s|^|${prefix#/}/|" "$source_dir/tests/e2e/installed_files.txt" | sort)
[[ "$installed" == "$expected" ]] ||
  fail "installed files (>) differ from the expected ones (<):"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"
root="$work/root$prefix"

# The installed velmora-cli, run from elsewhere, prints the version set in
# CMakeLists.txt and gives the build tree's output for a whole run.
mkdir "$work/cwd" && cd "$work/cwd"
version=$(sed -n 's/^project(velmora VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[[ -n "$version" ]] || fail "no version in project()"
[[ "$("$root/bin/velmora-cli" --version)" == "velmora-cli $version" ]] ||
  fail "installed --version: $("$root/bin/velmora-cli" --version)"
run=(--generate e --digits 200 --summary)
"$root/bin/velmora-cli" "${run[@]}" >"$work/installed.txt"
"$build/velmora-cli" "${run[@]}" >"$work/built.txt"
[[ "$(tail -n 1 "$work/installed.txt")" == "cifre esatte: 200 / 200" ]] ||
  fail "installed summary ends: $(tail -n 1 "$work/installed.txt")"
cmp -s "$work/installed.txt" "$work/built.txt" || fail "installed and built velmora-cli disagree"

# The menu entry: valid (hints allowed, no warning or error), and its Exec and
# Icon name files that were installed; the icon renders to a picture.
entry="$root/share/applications/velmora.desktop"
validation=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $validation"
! grep -qiE 'error|warning' <<<"$validation" || fail "desktop-file-validate: $validation"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[[ -x "$root/bin/$exec_name" ]] || fail "Exec=$exec_name is not an installed program"
icon="$root/share/icons/hicolor/scalable/apps/$icon_name.svg"
[[ -f "$icon" ]] || fail "Icon=$icon_name has no installed icon"
rsvg-convert -w 64 -h 64 "$icon" -o "$work/icon.png" || fail "the icon does not render"
deviation=$(identify -format '%[fx:standard_deviation]' "$work/icon.png")
awk -v d="$deviation" 'BEGIN {exit !(d > 0.05)}' || fail "blank icon (deviation $deviation)"

# The manual page shows the version and every long option that --help lists.
page=$(MANWIDTH=200 man -l "$root/share/man/man1/velmora-cli.1" 2>"$work/man.err") ||
  fail "man -l: $(cat "$work/man.err")"
grep -qF "velmora-cli $version" <<<"$page" || fail "the manual page lacks version $version"
options=$("$root/bin/velmora-cli" --help | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)
grep -qx -- --summary <<<"$options" || fail "no options found in --help"
for option in $options; do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$page" || fail "the manual page lacks $option"
done
echo "install: $(wc -l <<<"$installed") files under the prefix, $(wc -w <<<"$options") options in the manual page"
