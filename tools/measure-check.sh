#!/usr/bin/env bash
# Times the samples check ("Check") through its window against the same check in the core, at
# 500, 5,000 and 20,000 generated samples (tools/measure_check.cpp): builds Release into
# build-release and runs it under its own Xvfb, so that every repaint waits on a display
# server as it does on a desktop. Prints the medians and their ratio. Not run by CI.
#
#   bash tools/measure-check.sh [RUNS [FILES...]]
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-3}
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRUITEL_BENCH=OFF >/dev/null
cmake --build build-release -j "$jobs" --target measure_check >/dev/null

xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# A display of our own.
source tools/own-display.sh
QT_QPA_PLATFORM=xcb ./build-release/tools/measure_check "$@"
