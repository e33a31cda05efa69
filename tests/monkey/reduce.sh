#!/usr/bin/env bash
# Reduces a failing simulator script: drops ever smaller runs of lines while
# the simulator still fails on what is left.
# usage: reduce.sh SIM SEED SCRIPT OUT
set -u
sim=$1
seed=$2
script=$3
out=$4
fails() { ! "$sim" --seed "$seed" --no-render --monkey "$1" >/dev/null 2>&1; }
# The monkey's typed bytes are no text to grep: -a.
mapfile -t lines < <(grep -av '^#' "$script")
try=$(mktemp)
chunk=$(( (${#lines[@]} + 1) / 2 ))
while ((chunk >= 1)); do
  i=0
  while ((i < ${#lines[@]})); do
    printf '%s\n' "${lines[@]:0:i}" "${lines[@]:i+chunk}" | grep -av '^$' >"$try"
    if fails "$try"; then
      mapfile -t lines <"$try"
    else
      i=$((i + chunk))
    fi
  done
  chunk=$((chunk / 2))
done
{
  echo "# args: --seed $seed --no-render --monkey"
  echo "# Found by the monkey (seed $seed); the game must play it through."
  echo "# filter: ^@ scene"
  printf '%s\n' "${lines[@]}"
  echo "scene"
} >"$out"
rm -f "$try"
