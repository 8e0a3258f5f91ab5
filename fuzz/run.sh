#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/fuzz_*.cpp) with clang-14 into build-fuzz/ (as many compile jobs as
# the machine has cores) and runs each for the given number of seconds (default 20), as many targets at
# a time as there are cores, printing each target's executions. Non-zero when a target finds a crash or
# fails to build.
#   fuzz/run.sh [SECONDS [TARGET...]]     (TARGET: fuzz_xml, ...; all of them when none is named)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
seconds="${1:-20}"
shift || true
build=build-fuzz

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWANDERLORN_FUZZ=ON -DWANDERLORN_TESTS=OFF -DWANDERLORN_BENCH=OFF -DWANDERLORN_CONTENT=OFF >/dev/null
cmake --build "$build" --target fuzz_all -j "$(nproc)"

# Seed corpora: tiny archives (plain and password-protected) and a settings file.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/fuzz_pack" "$seeds/fuzz_ini" "$seeds/src/data"
printf 'hello pack\n' >"$seeds/src/data/a.txt"
printf '%.0s0123456789abcdef' $(seq 40) >"$seeds/src/data/long.txt"
if command -v zip >/dev/null; then
    (cd "$seeds/src" && zip -q -X ../fuzz_pack/plain.zip data/a.txt data/long.txt \
        && zip -q -X -P pw ../fuzz_pack/locked.zip data/a.txt data/long.txt)
fi
printf '; settings\n[SYSTEM]\nWidth=800\nTitle="x"\n\n[Sound]\nVolume=80\n' >"$seeds/fuzz_ini/app.ini"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

# run_target NAME: one target for the given time; its log in $build/NAME.log.
run_target() {
    local name="$1" corpus="$build/corpus/$1"
    mkdir -p "$corpus"
    [ -d "$seeds/$name" ] && cp -n "$seeds/$name"/* "$corpus"/ 2>/dev/null || true
    [ -d "fuzz/corpus/$name" ] && cp -n "fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
    # The Ogg target plays through OpenAL's silent driver; fuzz/lsan.supp names a leak of a library.
    (cd "$build" && ALSOFT_DRIVERS=null LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp" "./fuzz/$name" \
        -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "corpus/$name" >"$name.log" 2>&1)
}

# As many targets at a time as the machine has cores: each still gets its full time on a core of its own.
jobs=$(nproc)
echo "fuzz: ${#targets[@]} targets for ${seconds}s each, $jobs at a time"
declare -A pids
status=0
for ((i = 0; i < ${#targets[@]}; i += jobs)); do
    batch=("${targets[@]:i:jobs}")
    for name in "${batch[@]}"; do
        run_target "$name" &
        pids[$name]=$!
    done
    for name in "${batch[@]}"; do
        if ! wait "${pids[$name]}"; then
            echo "fuzz: $name FAILED; log: $build/$name.log" >&2
            tail -n 40 "$build/$name.log" >&2
            status=1
        fi
        grep -m1 '^stat::number_of_executed_units' "$build/$name.log" |
            sed "s/^stat::number_of_executed_units: */fuzz: $name executions: /" || true
    done
done
exit $status
