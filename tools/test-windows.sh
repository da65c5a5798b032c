#!/usr/bin/env bash
# Cross-builds the Qt-free core and its tests for 64-bit Windows with MinGW-w64 (in
# build-windows) and runs every test under Wine, in a fresh Wine prefix inside build-windows;
# fails on any failure. JOBS=N sets the parallel jobs (default: the processor count).
# Installs the Debian packages it needs when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh cmake ninja-build g++-mingw-w64-x86-64-posix googletest wine wine64

jobs=${JOBS:-$(nproc 2>/dev/null || echo 4)}
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DBRUITEL_CORE_ONLY=ON \
      -DBRUITEL_GTEST_SOURCE=/usr/src/googletest
cmake --build build-windows -j "$jobs"

# A fresh prefix each run, so nothing a former run left in Wine's drive C counts. The Mono and
# Gecko installers are not wanted (no .NET, no HTML), so Wine does not ask for them.
export WINEPREFIX="$PWD/build-windows/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
[ -d "$WINEPREFIX" ] && { wineserver --kill || true; }
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
# One Wine server for the whole run (each test is its own Wine process), stopped at the end with
# every Wine process of the prefix. Wine's own services are started here, with no pipe open:
# started by a test under ctest they would hold its output pipe, and ctest would wait for them.
wineserver --persistent
trap 'wineserver --kill || true' EXIT
wineboot --init </dev/null >/dev/null 2>&1

# Now and then a Wine process ends at once, before the test has printed anything (seen once in
# about ten full runs; the test passed when run again). A failed test is therefore run a second
# time; one that fails twice fails the run.
ctest --test-dir build-windows --output-on-failure -j "$jobs" --timeout 120 --repeat until-pass:2
