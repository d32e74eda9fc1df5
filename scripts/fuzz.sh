#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in a build folder of their own and runs each
# one after the other. Any crash, sanitizer report, leak, input slower than 2 s
# or memory beyond 512 MB fails the run; the failing input is printed (base64
# and a hex dump) so that it can become a test.
#
# Usage: scripts/fuzz.sh [--time SECONDS] [--long] [TARGET...]
#   --time S  seconds per target (default 30, or 3600 with --long)
#   --long    keep each target's corpus in the build folder between runs and
#             merge it into a minimal one at the end (for runs of hours)
#   TARGET    bmp, icon, images, filterfile, cliargs (default: all)
# The build folder is $VEXLO_FUZZ_DIR (default build-fuzz); $VEXLO_FUZZ_FLAGS
# adds libFuzzer options (for example -runs=10000000 to stop after as many inputs).
set -euo pipefail
cd "$(dirname "$0")/.."

TIME=""
LONG=0
TARGETS=()
while [ $# -gt 0 ]; do
  case "$1" in
  --time) TIME=$2; shift 2 ;;
  --long) LONG=1; shift ;;
  -h | --help) sed -n '2,15p' "$0"; exit 0 ;;
  *) TARGETS+=("$1"); shift ;;
  esac
done
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(bmp icon images filterfile cliargs)
[ -z "$TIME" ] && { [ $LONG -eq 1 ] && TIME=3600 || TIME=30; }

bash scripts/install-deps.sh clang libclang-rt-14-dev
BUILD=${VEXLO_FUZZ_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEXLO_FUZZ=ON -DVEXLO_BUILD_TESTS=OFF -DVEXLO_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target vexlo_fuzz --parallel "${VEXLO_BUILD_JOBS:-2}"

# Seeds kept in the tree: corpus/<target>, and for the BMP reader the test pictures.
seeds() {
  echo "tests/fuzz/corpus/$1"
  [ "$1" = bmp ] && echo tests/data/bmp
  return 0
}

# The failing inputs of one target, printed so that they can be turned into tests.
show_findings() {
  local f
  for f in "$1"/*; do
    [ -f "$f" ] || continue
    echo "---- $(basename "$f") ($(stat -c %s "$f") bytes), base64:"
    base64 -w 76 "$f"
    echo "---- hex dump (first 1024 bytes):"
    head -c 1024 "$f" | od -A x -t x1z -v
  done
}

# AddressSanitizer keeps up to 256 MB of freed memory aside by default, which
# would count against the memory limit; a smaller quarantine leaves the limit
# to the program.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=32}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
SUMMARY=()
FAILED=0
for T in "${TARGETS[@]}"; do
  BIN="$BUILD/bin/fuzz_$T"
  [ -x "$BIN" ] || { echo "no fuzz target $T" >&2; exit 2; }
  ARTIFACTS="$BUILD/artifacts/$T"
  rm -rf "$ARTIFACTS"
  mkdir -p "$ARTIFACTS"
  if [ $LONG -eq 1 ]; then
    CORPUS="$BUILD/corpus/$T"
  else
    CORPUS="$BUILD/corpus-short/$T"
    rm -rf "$CORPUS"
  fi
  mkdir -p "$CORPUS"
  DICT=()
  [ -f "tests/fuzz/$T.dict" ] && DICT=(-dict="tests/fuzz/$T.dict")
  LOG="$BUILD/fuzz-$T.log"
  echo "== fuzz_$T for ${TIME} s"
  # New inputs go into the first folder; the seeds are only read. The seed
  # folders and the extra options are split into words on purpose.
  # shellcheck disable=SC2046,SC2086
  if "$BIN" -max_total_time="$TIME" -timeout=2 -rss_limit_mb=512 -malloc_limit_mb=512 \
    -print_final_stats=1 -artifact_prefix="$ARTIFACTS/" "${DICT[@]}" ${VEXLO_FUZZ_FLAGS:-} \
    "$CORPUS" $(seeds "$T") >"$LOG" 2>&1; then
    RESULT=ok
  else
    RESULT=FAILED
    FAILED=1
    # The finding's report: the sanitizer's or libFuzzer's own lines.
    grep -v '^#[0-9]' "$LOG" | tail -n 80
    show_findings "$ARTIFACTS"
  fi
  if [ $LONG -eq 1 ] && [ $RESULT = ok ]; then
    # One minimal corpus out of the one grown and the seeds.
    MERGED="$BUILD/corpus-merged/$T"
    rm -rf "$MERGED"
    mkdir -p "$MERGED"
    # shellcheck disable=SC2046
    "$BIN" -merge=1 -timeout=2 -rss_limit_mb=512 "$MERGED" "$CORPUS" $(seeds "$T") \
      >"$BUILD/merge-$T.log" 2>&1
    rm -rf "$CORPUS"
    mv "$MERGED" "$CORPUS"
  fi
  EXECS=$(sed -n 's/^stat::number_of_executed_units: *//p' "$LOG" | tail -n 1)
  RATE=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$LOG" | tail -n 1)
  SUMMARY+=("$(printf '%-14s %-7s %12s executions %8s exec/s  corpus %s' "$T" "$RESULT" \
    "${EXECS:-?}" "${RATE:-?}" "$(find "$CORPUS" -type f | wc -l)")")
done

echo "== fuzzing summary"
printf '%s\n' "${SUMMARY[@]}"
exit $FAILED
