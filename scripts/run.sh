#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it. A build folder of
# the same type already made (scripts/test.sh's build-test, or build/) is
# reused, so nothing is compiled twice; otherwise build/ is made. Set
# VEXLO_BUILD_DIR to choose the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
# Said before anything is installed or built: the editor needs a display.
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "vexlo: no display found (DISPLAY and WAYLAND_DISPLAY are not set); start it from a desktop session." >&2
  exit 2
fi
TYPE=RelWithDebInfo
BUILD=${VEXLO_BUILD_DIR:-}
if [ -z "$BUILD" ]; then
  for dir in build build-test; do
    if grep -qx "CMAKE_BUILD_TYPE:STRING=$TYPE" "$dir/CMakeCache.txt" 2>/dev/null; then
      BUILD=$dir
      break
    fi
  done
fi
bash scripts/install-deps.sh
if [ -z "$BUILD" ] || [ ! -f "$BUILD/CMakeCache.txt" ]; then
  BUILD=${BUILD:-build}
  echo "Configuring $BUILD ($TYPE)"
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=$TYPE -DVEXLO_BUILD_TESTS=OFF \
    -DVEXLO_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD" --target vexlo
exec "$BUILD/bin/vexlo" "$@"
