#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, one test
# per processor core at a time. Extra arguments go to ctest (for example
# -R BitmapTest). The benchmarks are built too when VEXLO_BENCH=ON (CI does).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
BUILD=${VEXLO_BUILD_DIR:-build-test}
# shellcheck disable=SC2086 # VEXLO_CMAKE_ARGS holds several arguments
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEXLO_BUILD_BENCH="${VEXLO_BENCH:-OFF}" ${VEXLO_CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD"
export QT_QPA_PLATFORM=offscreen
# Without a desktop session (CI, a console) Qt warns on every start that
# XDG_RUNTIME_DIR is missing; the tests get a private one of their own.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
# For a sanitizer build: leaks of system libraries that are not ours to mend.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
cd "$BUILD"
# A filter that matches no test is a mistake, not a success.
ctest --output-on-failure --no-tests=error --timeout 300 --parallel "$(nproc)" "$@"
