#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (ASan and UBSan), writes their seeds
# from the fixture generator and runs each target; fails on any crash, leak, undefined
# behaviour or broken property. Two kinds of run:
#
#   bash tools/fuzz.sh --ci [target ...]
#       CI's run, which repeats itself: each target runs the number of executions that
#       tests/fuzz/ci_runs.txt gives it, from its seeds only (a fresh corpus each time), with
#       random seed 1, in one process, without address randomisation (ASan's addresses reach
#       the comparisons libFuzzer learns from). Two runs of one build make the same executions
#       and reach the same coverage.
#   bash tools/fuzz.sh [seconds per target, default 20] [target ...]
#       An exploring run: each target for that time, from its seeds and the corpus that earlier
#       exploring runs grew (build-fuzz/corpus/<target>, kept for the next one). Time-bounded,
#       so no two runs are the same.
#
# JOBS=N sets the parallel build jobs (default: the processor count). Inputs that failed are
# left as build-fuzz/artifacts/<target>/crash-*, each run's output as build-fuzz/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."

ci=0
if [ "${1:-}" = "--ci" ]; then
    ci=1
    shift
    seconds=0
else
    seconds=${1:-20}
    shift || true
fi

# clang and libFuzzer's runtime (Debian 12: clang 14, libclang-rt-14-dev).
bash tools/install-deps.sh clang libclang-rt-14-dev cmake ninja-build libgtest-dev libgmock-dev

jobs=${JOBS:-$(nproc 2>/dev/null || echo 4)}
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

# CI: the executions of each target, from tests/fuzz/ci_runs.txt ("target runs" lines).
declare -A runs=()
no_aslr=()
if [ "$ci" -eq 1 ]; then
    while read -r name count; do
        [ -z "$name" ] || [ "${name:0:1}" = "#" ] || runs[$name]=$count
    done <tests/fuzz/ci_runs.txt
    for t in "${targets[@]}"; do
        if [ -z "${runs[$t]:-}" ]; then
            echo "tests/fuzz/ci_runs.txt gives no number of executions for $t"
            exit 1
        fi
    done
    if setarch "$(uname -m)" -R true 2>/dev/null; then
        no_aslr=(setarch "$(uname -m)" -R)
    else
        echo "Address randomisation cannot be turned off here: two runs may differ."
    fi
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
started=$SECONDS
for t in "${targets[@]}"; do
    artifacts=build-fuzz/artifacts/$t
    mkdir -p "$artifacts" "build-fuzz/seeds/$t"
    if [ "$ci" -eq 1 ]; then
        # New inputs go to a corpus emptied first, so that nothing of an earlier run counts.
        corpus=build-fuzz/ci-corpus/$t
        rm -rf "$corpus"
        echo "== $t (${runs[$t]} executions)"
        limit=(-runs="${runs[$t]}" -seed=1 -reload=0)
    else
        corpus=build-fuzz/corpus/$t
        echo "== $t (${seconds} s)"
        limit=(-max_total_time="$seconds")
    fi
    mkdir -p "$corpus"
    target_started=$SECONDS
    if ! "${no_aslr[@]}" build-fuzz/tests/fuzz/"$t" "${limit[@]}" -max_len=8192 -timeout=10 \
            -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
            "$corpus" "build-fuzz/seeds/$t" >"build-fuzz/$t.log" 2>&1; then
        failed+=("$t")
        echo "!! $t failed; the last lines of build-fuzz/$t.log:"
        tail -n 40 "build-fuzz/$t.log"
        ls "$artifacts"
    else
        grep -E "stat::number_of_executed_units|cov:" "build-fuzz/$t.log" | tail -n 2 || true
        echo "   $((SECONDS - target_started)) s"
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing failed: ${failed[*]}"
    exit 1
fi
if [ "$ci" -eq 1 ]; then
    echo "Fuzzing passed: ${#targets[@]} targets, each its fixed executions from its seeds" \
         "(random seed 1), in $((SECONDS - started)) s"
else
    echo "Fuzzing passed: ${#targets[@]} targets, ${seconds} s each"
fi
