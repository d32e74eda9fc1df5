#!/usr/bin/env bash
# Each page given renders with man -l, has its sections, and groff warns about nothing.
set -uo pipefail
status=0
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings"
    status=1
  fi
  for section in NAME SYNOPSIS DESCRIPTION "SEE ALSO"; do
    if ! grep -q "^$section" <<<"$text"; then
      echo "$page: no $section section"
      status=1
    fi
  done
done
exit $status
