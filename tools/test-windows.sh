#!/usr/bin/env bash
# Cross-builds the Qt-free core and its tests for 64-bit Windows with MinGW-w64 (in
# build-windows) and runs every test under Wine, in a fresh Wine prefix inside build-windows;
# fails on any failure. A test that fails is run once more, and named; the run ends with the
# tests skipped on Windows and why, then the number of tests run again.
# JOBS=N sets the parallel jobs (default: the processor count).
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
# Wine's messages are off but for the errors of its memory management, which say why a test
# process ended before it started.
export WINEDEBUG=-all,err+virtual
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

# Now and then a Wine process ends at once, before the test has printed anything ("failed to
# map the shared user data"; about one full run in five; the test passed when run again). A
# failed test is therefore run a second time, by name; one that fails twice fails the run.
tests_log=build-windows/Testing/Temporary
first_log=build-windows/first-run.log
status=0
if ctest --test-dir build-windows --output-on-failure -j "$jobs" --timeout 120; then
    retried=()
    cp "$tests_log/LastTest.log" "$first_log"
else
    cp "$tests_log/LastTest.log" "$first_log"
    # LastTestsFailed.log: one "number:name" line per failed test.
    mapfile -t retried < <(cut -d: -f2- "$tests_log/LastTestsFailed.log")
    echo "Running again the ${#retried[@]} test(s) that failed under Wine:"
    printf '  %s\n' "${retried[@]}"
    ctest --test-dir build-windows --output-on-failure -j "$jobs" --timeout 120 --rerun-failed ||
        status=1
fi

# Each test skipped on Windows with the reason it gives (the lines between gtest's "Skipped"
# and its "[  SKIPPED ]" line), from the first run's log.
skipped=$(tr -d '\r' <"$first_log" | awk '
    / Skipped$/ { reason = ""; inside = 1; next }
    inside && /^\[  SKIPPED \] / { sub(/ \([0-9]+ ms\)$/, "", $0); sub(/^\[  SKIPPED \] /, "", $0)
                                   print "  " $0 ": " reason; inside = 0; next }
    inside && NF { reason = reason == "" ? $0 : reason " " $0 }' | sort)
echo "Skipped on Windows: $(grep -c . <<<"$skipped" || true)"
[ -z "$skipped" ] || echo "$skipped"

echo "Windows tests run again after a failure under Wine: ${#retried[@]}${retried:+ (${retried[*]})}"
[ "$status" -eq 0 ] || echo "A test failed twice: the Windows run fails."
exit "$status"
