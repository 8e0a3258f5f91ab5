#!/usr/bin/env bash
# Sets up a Debian 12 machine (packages only when missing), builds and runs every test: first the
# normal build (build/), then the same tests built with AddressSanitizer + UndefinedBehaviorSanitizer
# (build-asan/), then each fuzz target for 20 s. Non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
if [ $# -gt 0 ]; then
    if [ "$1" = "--help" ] || [ "$1" = "-h" ]; then
        cat <<'HELP'
usage: ./test.sh
Installs the Debian packages the build needs (only those missing; that needs root), then:
  1. builds build/ and runs every test through CTest (tests that need a display run under their own
     Xvfb; ctest --test-dir build -R REGEX runs a part of them again);
  2. builds the same tests with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and
     runs them;
  3. feeds the sanitizer build 60 s of random input with each of three seeds (--monkey);
  4. runs each fuzz target for 20 s when clang-14 is installed.
Exits non-zero on the first failure. ./play.sh --help tells about the game's own options.
HELP
        exit 0
    fi
    echo "test.sh takes no options (see ./test.sh --help)" >&2
    exit 2
fi
source scripts/setup.sh
install_packages "${WANDERLORN_TEST_PACKAGES[@]}"

echo "== layout"
scripts/format.sh --check

export ALSOFT_DRIVERS=null
XDG_DATA_HOME="$(mktemp -d)"
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT

echo "== build/"
build_tree build
ctest --test-dir build --output-on-failure -j2

echo "== build-asan/ (AddressSanitizer + UndefinedBehaviorSanitizer)"
build_tree build-asan -DCMAKE_BUILD_TYPE=Debug -DWANDERLORN_SANITIZE=ON -DWANDERLORN_BENCH=OFF -DWANDERLORN_CONTENT=OFF
LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" \
    ctest --test-dir build-asan --output-on-failure -j2

echo "== random-input soak (sanitizer build, 60 s a seed, the content of build/; the seeds side by side)"
soak="$(mktemp -d)"
for seed in 1 2 3; do
    mkdir -p "$soak/$seed"
    LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" \
        tests/run-with-xvfb.sh build-asan/wanderlorn --data build --windowed --fixed-dt 0.02 \
        --storage "$soak/$seed" --monkey 60 --seed "$seed" >"$soak/$seed.log" 2>&1 &
    echo $! >"$soak/$seed.pid"
done
soaked=0
for seed in 1 2 3; do
    if ! wait "$(cat "$soak/$seed.pid")"; then
        echo "soak: seed $seed FAILED" >&2
        soaked=1
    fi
    cat "$soak/$seed.log"
done
rm -rf "$soak"
[ "$soaked" -eq 0 ]

echo "== fuzz (20 s a target)"
fuzz/run.sh 20
