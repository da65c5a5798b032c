#!/usr/bin/env bash
# Measures the program's start-up against two floors, under its own Xvfb: a bare Qt Widgets
# window with a 370-row list (tools/bare_window.cpp), and the same-look floor, a program that
# builds the main window's widget tree as first shown with plain Qt widgets at fixed places and
# no code of ours (written by tools/look_floor.cpp from the program on the demo workspace). Each
# run is timed from the start of the process to the first pixels the X server reports on the
# screen (XDamage, tools/first_damage.c), where the process is ended. Builds Release into
# build-release, writes a demo workspace, runs the three in turn N times each (default 101) and
# prints the median times with their quartiles, the peak memories and the ratios. Runs on a
# shared machine vary: compare figures from many runs. Not run by CI.
#
#   bash tools/measure-startup.sh [N]
#
# The bare window has the size of the program's main window (968x809 on a 96 dpi screen), so
# that both paint the same number of pixels; BARE_SIZE=640x480 (for example) sets another.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-101}
jobs=${JOBS:-3}
bash tools/install-deps.sh libxdamage-dev
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRUITEL_BENCH=OFF >/dev/null
cmake --build build-release -j "$jobs" \
    --target Bruitel bare_window make_demo_workspace look_floor first_damage >/dev/null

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
first_damage="$PWD/build-release/tools/first_damage"

# A display of our own, with no window manager.
source tools/own-display.sh
export QT_QPA_PLATFORM=xcb

# The same-look floor, written from the program's window on this display, then built.
floor_source="$work/look-floor"
mkdir -p "$floor_source"
./build-release/tools/look_floor "$program" "$floor_source" >/dev/null 2>&1
cmake -S "$floor_source" -B "$floor_source/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$floor_source/build" -j "$jobs" >/dev/null
floor="$floor_source/build/look_floor"

# One run: prints "<seconds> <max RSS in KiB>". On a loaded machine the display server now and
# then refuses a connection for a moment (the program then ends before drawing): such a run is
# tried again, twice at most, and a third failure ends the script saying why.
run_once() {
    local try
    for try in 1 2 3; do
        "$first_damage" "$@" 2>"$work/run-error.txt" && return 0
    done
    echo "measure-startup: $*: $(cat "$work/run-error.txt")" >&2
    return 1
}

# How closely the floor looks like the program: their screens one second after the first
# pixels.
run_once --shot "$work/program.ppm" "$program/Bruitel" >/dev/null
run_once --shot "$work/floor.ppm" "$floor" >/dev/null
read -r differing pixels < <("$first_damage" --diff "$work/program.ppm" "$work/floor.ppm")

# A first run of each, not counted, so that all start from warm file caches.
run_once "$bare" "$bare_size" >/dev/null
run_once "$floor" >/dev/null
run_once "$program/Bruitel" >/dev/null

: >"$work/bare.txt"
: >"$work/floor.txt"
: >"$work/program.txt"
for _ in $(seq "$runs"); do
    run_once "$bare" "$bare_size" >>"$work/bare.txt"
    run_once "$floor" >>"$work/floor.txt"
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
ms() { echo "$1 * 1000" | bc -l; }
time_line() { # label file: the median time of the file's runs and its quartiles
    printf '%-26s%.1f ms (median; quartiles %.1f-%.1f)\n' "$1" "$(ms "$(median 1 "$2")")" \
        "$(ms "$(quantile 1 "$2" 0.25)")" "$(ms "$(quantile 1 "$2" 0.75)")"
}
ratio() { # label numerator-file denominator-file column
    printf '%-26s%.2f\n' "$1" "$(echo "$(median "$4" "$2") / $(median "$4" "$3")" | bc -l)"
}

printf 'runs each:                %d (interleaved), to the first pixels on the screen\n' "$runs"
printf 'same-look floor:          %d of %d screen pixels differ from the program'"'"'s\n' \
    "$differing" "$pixels"
time_line 'first pixels, bare:' "$work/bare.txt"
time_line 'first pixels, floor:' "$work/floor.txt"
time_line 'first pixels, Bruitel:' "$work/program.txt"
ratio 'Bruitel / same-look floor:' "$work/program.txt" "$work/floor.txt" 1
ratio 'Bruitel / bare window:' "$work/program.txt" "$work/bare.txt" 1
ratio 'floor / bare window:' "$work/floor.txt" "$work/bare.txt" 1
printf '%-26s%d / %d / %d KiB (median of max RSS)\n' 'peak memory, bare/floor/B:' \
    "$(median 2 "$work/bare.txt")" "$(median 2 "$work/floor.txt")" \
    "$(median 2 "$work/program.txt")"
ratio 'peak memory ratio (bare):' "$work/program.txt" "$work/bare.txt" 2
