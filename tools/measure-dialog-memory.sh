#!/usr/bin/env bash
# Measures what opening the main window's dialogs keeps in memory: builds Release into
# build-release, writes a demo workspace and runs tools/measure_dialog_memory.cpp on it, offscreen.
# The program's main window is loaded through its own wiring and its dialogs are opened and
# closed through their commands and factories, in a mixed order, N times in all (default 600).
# Prints the heap in use (glibc's mallinfo2 uordblks), the widgets and the objects alive after
# every hundred openings, then the growth past the first 200 openings. Not run by CI.
#
#   bash tools/measure-dialog-memory.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."

openings=${1:-600}
jobs=${JOBS:-3}
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRUITEL_BENCH=OFF >/dev/null
cmake --build build-release -j "$jobs" --target measure_dialog_memory make_demo_workspace >/dev/null

work=$(mktemp -d /tmp/bruitel-dialog-memory.XXXXXX)
trap 'rm -rf "$work"' EXIT
./build-release/tools/make_demo_workspace "$work" --program-folder "$work/app" --force >/dev/null

QT_QPA_PLATFORM=offscreen ./build-release/tools/measure_dialog_memory "$work/app" "$openings" \
    2>"$work/dialogs.txt" | tee "$work/report.txt"
grep '^dialogs shown' "$work/dialogs.txt" || true
# The heap in use at 200 openings and at the last report.
awk '$1 == 200 { first = $6 } { last = $6; n = $1 }
     END { if (first != "") printf "growth from 200 to %d openings: %.1f KB\n", n, (last - first) / 1024 }' \
    "$work/report.txt"
