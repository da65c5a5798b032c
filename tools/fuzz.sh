#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (ASan and UBSan), writes their seeds
# from the fixture generator and runs each for a bounded time; fails on any crash, leak,
# undefined behaviour or broken property.
# Usage: bash tools/fuzz.sh [seconds per target, default 20] [target ...]
# FUZZ_SEED=N fixes libFuzzer's random seed (CI sets 1, so that a run repeats what was run
# before it landed); without it each run explores anew.
# Inputs that failed are left as build-fuzz/artifacts/<target>/crash-*; the corpus grown by a
# run is kept in build-fuzz/corpus/<target> and reused by the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true

# clang and libFuzzer's runtime (Debian 12: clang 14, libclang-rt-14-dev).
bash tools/install-deps.sh clang libclang-rt-14-dev cmake ninja-build libgtest-dev libgmock-dev

jobs=$(nproc 2>/dev/null || echo 4)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBRUITEL_FUZZ=ON
cmake --build build-fuzz -j "$jobs"

rm -rf build-fuzz/seeds
build-fuzz/tests/fuzz/make_fuzz_seeds build-fuzz/seeds

if [ $# -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < <(grep -v '^$' build-fuzz/fuzz_targets.txt)
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for t in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$t
    artifacts=build-fuzz/artifacts/$t
    mkdir -p "$corpus" "$artifacts" "build-fuzz/seeds/$t"
    echo "== $t (${seconds} s)"
    seed_option=()
    [ -z "${FUZZ_SEED:-}" ] || seed_option=(-seed="$FUZZ_SEED")
    if ! build-fuzz/tests/fuzz/"$t" "${seed_option[@]}" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
            -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
            "$corpus" "build-fuzz/seeds/$t" >"build-fuzz/$t.log" 2>&1; then
        failed+=("$t")
        echo "!! $t failed; the last lines of build-fuzz/$t.log:"
        tail -n 40 "build-fuzz/$t.log"
        ls "$artifacts"
    else
        grep -E "stat::number_of_executed_units|cov:" "build-fuzz/$t.log" | tail -n 2 || true
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing failed: ${failed[*]}"
    exit 1
fi
echo "Fuzzing passed: ${#targets[@]} targets, ${seconds} s each"
