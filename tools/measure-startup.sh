#!/usr/bin/env bash
# Measures the program's start-up against a bare Qt Widgets window with a 370-row list
# (tools/bare_window.cpp): builds Release into build-release, writes a demo workspace, then runs
# both start-ups in turn under Xvfb, N times each (default 101), from the start of the process to
# its first painted window (both end there when BRUITEL_EXIT_ON_FIRST_PAINT is set). Prints the
# median times with their quartiles, the peak memories (maximum resident set) and their ratios.
# Runs on a shared machine vary: the ratio of two runs of 31 may differ by 0.05, hence the many
# runs and the quartiles. Not run by CI.
#
#   bash tools/measure-startup.sh [N]
#
# The bare window has the size of the program's main window (968x809 on a 96 dpi screen), so
# that both paint and hold the same number of pixels; BARE_SIZE=640x480 (for example) sets
# another.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-101}
jobs=${JOBS:-3}
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRUITEL_BENCH=OFF >/dev/null
cmake --build build-release -j "$jobs" --target Bruitel bare_window make_demo_workspace >/dev/null

work=$(mktemp -d /tmp/bruitel-startup.XXXXXX)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

program="$work/app"
mkdir -p "$program"
./build-release/tools/make_demo_workspace "$work" --program-folder "$program" --force >/dev/null
cp -f build-release/src/Bruitel "$program/Bruitel"
cp -f build-release/src/bruitel_playback.* "$program/" 2>/dev/null || true
bare="$PWD/build-release/tools/bare_window"
bare_size=${BARE_SIZE:-968x809}

# A display of our own: the first free number from 90 up.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb BRUITEL_EXIT_ON_FIRST_PAINT=1

# One run: prints "<seconds> <max RSS in KiB>".
run_once() {
    local stats="$work/time.txt"
    local start end
    start=$(date +%s.%N)
    /usr/bin/time -f '%M' -o "$stats" "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$(echo "$end - $start" | bc -l) $(cat "$stats")"
}

# A first run of each, not counted, so that both start from warm file caches.
run_once "$bare" "$bare_size" >/dev/null
run_once "$program/Bruitel" >/dev/null

: >"$work/bare.txt"
: >"$work/program.txt"
for _ in $(seq "$runs"); do
    run_once "$bare" "$bare_size" >>"$work/bare.txt"
    run_once "$program/Bruitel" >>"$work/program.txt"
done

# The value of column $1 of file $2 at fraction $3 of the sorted values (0.5: the median),
# interpolated between neighbours.
quantile() {
    sort -g -k"$1","$1" "$2" | awk -v c="$1" -v q="$3" '{ v[NR] = $c } END {
        p = 1 + q * (NR - 1); i = int(p); f = p - i
        print (i < NR) ? v[i] + f * (v[i + 1] - v[i]) : v[i] }'
}
median() { # column file
    quantile "$1" "$2" 0.5
}
bare_time=$(median 1 "$work/bare.txt")
program_time=$(median 1 "$work/program.txt")
bare_rss=$(median 2 "$work/bare.txt")
program_rss=$(median 2 "$work/program.txt")

printf 'runs each:           %d (interleaved), bare window %s\n' "$runs" "$bare_size"
ms() { echo "$1 * 1000" | bc -l; }
time_line() { # label file: the median time of the file's runs and its quartiles
    printf '%-21s%.1f ms (median; quartiles %.1f-%.1f)\n' "$1" "$(ms "$(median 1 "$2")")" \
        "$(ms "$(quantile 1 "$2" 0.25)")" "$(ms "$(quantile 1 "$2" 0.75)")"
}
time_line 'start-up, bare:' "$work/bare.txt"
time_line 'start-up, Bruitel:' "$work/program.txt"
printf 'start-up ratio:      %.2f\n' "$(echo "$program_time / $bare_time" | bc -l)"
printf 'peak memory, bare:   %d KiB (median of max RSS)\n' "$bare_rss"
printf 'peak memory, Bruitel:%d KiB (median of max RSS)\n' "$program_rss"
printf 'peak memory ratio:   %.2f\n' "$(echo "$program_rss / $bare_rss" | bc -l)"
