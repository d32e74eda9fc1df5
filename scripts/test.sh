#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Extra arguments go to ctest (for example -R BitmapTest).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=${VEXLO_BUILD_DIR:-build-test}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VEXLO_CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD"
export QT_QPA_PLATFORM=offscreen
# For a sanitizer build: leaks of system libraries that are not ours to mend.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
cd "$BUILD"
# A filter that matches no test is a mistake, not a success.
ctest --output-on-failure --no-tests=error --timeout 300 "$@"
