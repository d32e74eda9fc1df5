#!/usr/bin/env bash
# Loads the completion script in a plain bash and checks what it offers.
set -uo pipefail
source "$1" || exit 1
complete -p vexlo-cli >/dev/null || { echo "no completion registered"; exit 1; }
status=0
offers() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _vexlo_cli
  if [ "${COMPREPLY[*]}" != "$expected" ]; then
    echo "$*: offered \"${COMPREPLY[*]}\", expected \"$expected\""
    status=1
  fi
}
offers "effect" vexlo-cli eff
offers "--help --version" vexlo-cli --
offers "gaussian grayscale" vexlo-cli effect g
offers "contrast color-noise colorize" vexlo-cli --out-dir /tmp effect co
offers "contrast color-noise colorize" vexlo-cli effect --seed 5 co
offers "--raw --seed --out-dir --format --help" vexlo-cli effect gaussian --
offers "--smooth --out-dir --format --help" vexlo-cli rotate --
offers "mirror-vert mirror-horz" vexlo-cli transform mi
offers "Center" vexlo-cli resize 20 20 Ce
offers "jpg" vexlo-cli effect invert --format j
offers "outline" vexlo-cli draw line 0 0 5 5 --style o
offers "effect" vexlo-cli help ef
offers "create extract" vexlo-cli icon ""
offers "--hotspot --help" vexlo-cli icon create --h
exit $status
