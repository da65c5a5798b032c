#!/usr/bin/env bash
# Installs what is missing, builds Bruitel, writes a demo workspace and starts the program on it.
#
#   bash tools/run-demo.sh            # keeps an existing demo workspace (and your changes to it)
#   bash tools/run-demo.sh --fresh    # writes the demo workspace anew
#
# The workspace is demo/: demo/trle is a generated level-editor tree, demo/app the program
# folder (the executable with its data files and a Bruitel.par pointing at demo/trle).
set -euo pipefail
cd "$(dirname "$0")/.."

fresh=0
for arg in "$@"; do
    case "$arg" in
        --fresh) fresh=1 ;;
        *) echo "usage: bash tools/run-demo.sh [--fresh]" >&2; exit 2 ;;
    esac
done

bash tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build-demo -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRUITEL_BENCH=OFF
cmake --build build-demo -j "$jobs" --target Bruitel bruitel_playback make_demo_workspace

workspace="$PWD/demo"
program="$workspace/app"
if [ "$fresh" -eq 1 ] || [ ! -f "$program/Bruitel.tod" ]; then
    rm -rf "$workspace"
    mkdir -p "$program"
    ./build-demo/tools/make_demo_workspace "$workspace" --program-folder "$program" --force
fi
# The program reads its data files beside its executable.
cp -f build-demo/src/Bruitel "$program/Bruitel"
# The playback library, loaded at the first play, lives beside the executable.
cp -f build-demo/src/bruitel_playback.* "$program/"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: run this from a desktop session, or on a virtual screen with" >&2
    echo "  xvfb-run -a -s '-screen 0 1600x1000x24' bash tools/run-demo.sh" >&2
    exit 1
fi
exec "$program/Bruitel"
