#!/usr/bin/env bash
# The effect names vexlo-cli takes (its help, made from the effect table) are
# the ones its manual page describes and its bash completion offers.
# Usage: effects-agree.sh VEXLO_CLI MAN_PAGE COMPLETION
set -uo pipefail
cli=$1 page=$2 completion=$3
program=$("$cli" effect --help | sed -n '/^Effects/,/^$/p' | awk 'NR > 1 && /^  [a-z]/ {print $1}' | sort)
manual=$(sed -n '/^\.SH EFFECTS/,/^\.SH MANY/p' "$page" | tr -d '\\' |
  grep -oE '^\.BI [a-z-]+|fB[a-z][a-z-]*fR' | sed -E 's/^\.BI //; s/^fB//; s/fR$//' | sort -u)
offered=$(bash -c "source '$completion'; declare -f _vexlo_cli" | sed -n '/local effects=/,/"/p' |
  tr -d '";' | sed 's/local effects=//' | tr -s ' \n' '\n' | grep -v '^$' | sort)
status=0
if [ -z "$program" ]; then
  echo "no effects in the help of $cli"
  exit 1
fi
if [ "$program" != "$manual" ]; then
  echo "manual page and program differ:"
  diff <(echo "$program") <(echo "$manual")
  status=1
fi
if [ "$program" != "$offered" ]; then
  echo "completion and program differ:"
  diff <(echo "$program") <(echo "$offered")
  status=1
fi
exit $status
