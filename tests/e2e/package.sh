#!/usr/bin/env bash
# The Debian package built as `make package` builds it, read with dpkg-deb: its
# files, its control fields and its dependencies. A sanitizer build is never
# packaged, so there the test is skipped. Usage: package.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: package.sh BUILD_DIR}" && pwd)
source_dir=${VELMORA_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
fail() { echo "FAIL: $*" >&2; exit 1; }
if grep -q '^VELMORA_SANITIZE:STRING=.' "$build/CMakeCache.txt" || [[ ! -x "$build/velmora" ]]; then
  echo "skipped: only a build without sanitizers and with the window program is packaged"
  exit 77
fi
work=$(mktemp -d /tmp/velmora_package.XXXXXX)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
version=$(sed -n 's/^project(velmora VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
arch=$(dpkg --print-architecture)
deb="$work/velmora_${version}_${arch}.deb"
[[ -f "$deb" ]] || fail "no velmora_${version}_${arch}.deb: $(ls "$work")"

# Exactly the installed files, under /usr: no test or benchmark binary.
contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)
expected=$(sed 's|^|usr/|' "$source_dir/tests/e2e/installed_files.txt" | sort)
[[ "$contents" == "$expected" ]] ||
  fail "package files (>) differ from the expected ones (<):"$'\n'"$(diff <(echo "$expected") <(echo "$contents"))"

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == velmora ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "Version: $(field Version), project $version"
[[ "$(field Architecture)" == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ "$(field Section)" == math ]] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Description | wc -l) -ge 2 ]] || fail "Description without a long text"

# The window program's libraries and Arb's (expression targets), and nothing
# that only tests and benchmarks use: GMP and MPFR come in through Arb only.
depends=$(field Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
for needed in libglfw3 libgl1 libstdc++6 libflint-arb2; do
  grep -qxF "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done
for unwanted in libgtest libgmock libbenchmark libgmp libmpfr libasan libubsan libtsan; do
  ! grep -qF "$unwanted" <<<"$names" || fail "Depends names $unwanted: $depends"
done

# The packaged (stripped) programs still run.
dpkg-deb -x "$deb" "$work/root"
[[ "$("$work/root/usr/bin/velmora-cli" --version)" == "velmora-cli $version" ]] ||
  fail "packaged velmora-cli --version"
echo "package: $(basename "$deb"), $(wc -l <<<"$contents") files; Depends: $depends"
