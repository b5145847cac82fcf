# Velmora: `make run` starts the window, `make test` runs every test.
# Both first install what is missing from Debian's packages.

SHELL := /bin/bash
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
ASAN_BUILD := build-asan
TSAN_BUILD := build-tsan
BENCH_BUILD := build-bench
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 60

# Packages the product needs, then those that only the tests, benchmarks and
# fuzzing need (GMP, MPFR, PARI/GP and Python are oracles there; the product
# reaches GMP and MPFR only through Arb, never by calling them).
BUILD_PACKAGES := g++ make cmake pkg-config libimgui-dev libglfw3-dev libgl-dev help2man \
  libflint-arb-dev
TEST_PACKAGES := googletest libgtest-dev libbenchmark-dev libgmp-dev libmpfr-dev pari-gp python3 \
  xvfb xauth xdotool imagemagick clang libclang-rt-14-dev
# `make package` needs dpkg-shlibdeps; the install and package tests also
# validate the menu entry, render the icon and the manual page.
PACKAGE_PACKAGES := dpkg-dev
TEST_PACKAGES += desktop-file-utils librsvg2-bin man-db $(PACKAGE_PACKAGES)
PREFIX ?= /usr/local
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test build install package bench fuzz deps deps-test deps-package clean screenshot format

run: deps build
	./$(BUILD)/velmora

# The suite runs three times: a normal build, one under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the tests that drive the worker under
# ThreadSanitizer.
test: deps deps-test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 900
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=address
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 1200
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=thread
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	cd $(TSAN_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 1200

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

# Installs into PREFIX, through sudo when PREFIX (or the folder that would
# hold it) is not writable.
install: deps build
	@dir="$(PREFIX)"; while [ ! -d "$$dir" ]; do dir=$$(dirname "$$dir"); done; \
	if [ -w "$$dir" ]; then sudo=; else sudo="$(SUDO)"; fi; \
	set -x; $$sudo cmake --install $(BUILD) --prefix "$(PREFIX)"

# velmora_<version>_<arch>.deb in $(BUILD).
package: deps deps-package build
	cd $(BUILD) && cpack -G DEB

bench: deps deps-test
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	set -e; for b in $(BENCH_BUILD)/bench/*_bench; do echo "== $$b"; "$$b" $(BENCH_ARGS); done

fuzz: deps deps-test
	CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash fuzz/run.sh $(FUZZ_BUILD)

screenshot: deps deps-test build
	bash scripts/screenshot.sh $(BUILD) docs/velmora.png

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Installs only what is missing; apt-get update runs only when something is.
define install_missing
@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(BUILD_PACKAGES))

deps-test:
	$(call install_missing,$(TEST_PACKAGES))

deps-package:
	$(call install_missing,$(PACKAGE_PACKAGES))

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
