#!/usr/bin/env bash
# Builds the BMP reader's fuzz target with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (clang) and runs it for a bounded time, starting
# from the small BMPs of every depth in tests/data/bmp. Any finding (crash,
# sanitizer report, leak, timeout, memory beyond the limit) fails the run.
# Usage: scripts/fuzz-bmp.sh [seconds, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
TIME=${1:-60}
bash scripts/install-deps.sh clang libclang-rt-dev
OUT=${VEXLO_FUZZ_DIR:-build-fuzz}
mkdir -p "$OUT/corpus"
cp tests/data/bmp/*.bmp "$OUT/corpus/"
# shellcheck disable=SC2046
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I. $(pkg-config --cflags Qt6Gui) \
  tests/fuzz/BmpReaderFuzz.cpp platform/BmpCodec.cpp platform/Bitmap.cpp platform/Canvas*.cpp \
  platform/Types.cpp \
  $(pkg-config --libs Qt6Gui) -o "$OUT/bmp_fuzz"
"$OUT/bmp_fuzz" -max_total_time="$TIME" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$OUT/" "$OUT/corpus"
