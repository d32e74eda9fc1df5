#!/usr/bin/env bash
# scripts/run.sh without a display: one line saying so, exit code 2, and
# nothing installed, configured or built first.
#   run-without-display.sh SOURCE_DIR
set -euo pipefail
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM VEXLO_BUILD_DIR="$WORK/build" \
  timeout 20 bash "$1/scripts/run.sh" >"$WORK/out" 2>&1 || status=$?
[ $status -eq 2 ] || fail "run.sh exited with $status: $(cat "$WORK/out")"
if [ "$(wc -l <"$WORK/out")" -ne 1 ] || ! grep -q "no display" "$WORK/out"; then
  fail "run.sh printed: $(cat "$WORK/out")"
fi
[ ! -e "$WORK/build" ] || fail "run.sh configured a build before saying there is no display"
echo "run.sh: $(cat "$WORK/out")"
