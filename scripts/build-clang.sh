#!/usr/bin/env bash
# Builds the whole tree (programs, tests, benchmarks, fuzz replays) with clang
# in build-clang/, warnings as errors, so that code only GCC takes is caught.
# Nothing is run: the GCC build of scripts/test.sh runs the tests. Unoptimised
# and without debug information, which compiles fastest; ccache keeps later
# builds short. The build folder is $VEXLO_CLANG_DIR (default build-clang).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
BUILD=${VEXLO_CLANG_DIR:-build-clang}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="-O0 -Werror" -DVEXLO_BUILD_TESTS=ON -DVEXLO_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD"
echo "clang: $BUILD built"
