#!/usr/bin/env bash
# Times the first opening of the export dialog (and of others named) against a plain dialog of
# its size with 40 labels (tools/measure_dialog_opening.cpp): builds Release into build-release,
# writes a demo workspace and, under its own Xvfb, runs each in a process of its own, in turn,
# N times (default 101). Each time runs from the click on the dialog's command to its first
# paint flushed to the display. Prints the medians with their quartiles and the ratios to the
# labels dialog. Not run by CI.
#
#   bash tools/measure-dialog-opening.sh [N [DIALOG...]]     DIALOG: export (default), help,
#                                                            references, samples
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-101}
shift || true
dialogs=("${@:-export}")
jobs=${JOBS:-3}
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRUITEL_BENCH=OFF >/dev/null
cmake --build build-release -j "$jobs" --target measure_dialog_opening make_demo_workspace >/dev/null

work=$(mktemp -d /tmp/bruitel-dialog-opening.XXXXXX)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
./build-release/tools/make_demo_workspace "$work" --program-folder "$work/app" --force >/dev/null
tool="$PWD/build-release/tools/measure_dialog_opening"

# A display of our own, with no window manager.
source tools/own-display.sh
export QT_QPA_PLATFORM=xcb

# One run; a display server that refused a connection for a moment is tried again.
run_once() { # dialog
    local try
    for try in 1 2 3; do
        "$tool" "$work/app" "$1" 2>"$work/run-error.txt" && return 0
    done
    echo "measure-dialog-opening: $1: $(cat "$work/run-error.txt")" >&2
    return 1
}

names=(labels "${dialogs[@]}")
for name in "${names[@]}"; do
    run_once "$name" >/dev/null # not counted: warms the file caches
    : >"$work/$name.txt"
done
for _ in $(seq "$runs"); do
    for name in "${names[@]}"; do
        run_once "$name" >>"$work/$name.txt"
    done
done

# The value at fraction $2 of the sorted values of file $1, interpolated between neighbours.
quantile() {
    sort -g "$1" | awk -v q="$2" '{ v[NR] = $1 } END {
        p = 1 + q * (NR - 1); i = int(p); f = p - i
        print (i < NR) ? v[i] + f * (v[i + 1] - v[i]) : v[i] }'
}
printf 'runs each:        %d (interleaved), from the click to the first paint on the display\n' \
    "$runs"
for name in "${names[@]}"; do
    printf '%-18s%.1f ms (median; quartiles %.1f-%.1f)' "$name:" \
        "$(quantile "$work/$name.txt" 0.5)" "$(quantile "$work/$name.txt" 0.25)" \
        "$(quantile "$work/$name.txt" 0.75)"
    if [ "$name" != labels ]; then
        printf ', %.2f x the labels' \
            "$(echo "$(quantile "$work/$name.txt" 0.5) / $(quantile "$work/labels.txt" 0.5)" | bc -l)"
    fi
    printf '\n'
done
