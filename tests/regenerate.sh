#!/usr/bin/env bash
# Rewrites the .expected file of every simulator script (or of those given)
# from what the simulator prints now, with each script's own options and
# filter; read the diff before committing it.
# usage: tests/regenerate.sh [SCRIPT.sim ...]   (BUILD=build by default)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sim=${BUILD:-$here/../build}/korvella-sim
scripts=("$@")
[ ${#scripts[@]} -gt 0 ] || mapfile -t scripts < <(find "$here" -name '*.sim' | sort)
for script in "${scripts[@]}"; do
  args="--seed 1 --no-render"
  first=$(head -n 1 "$script")
  case "$first" in "# args:"*) args=${first#"# args:"} ;; esac
  filter=$(sed -n 's/^# filter: //p' "$script" | head -n 1)
  sounds=$(sed -n 's/^# sounds: //p' "$script" | head -n 1)
  # shellcheck disable=SC2086
  out=$("$sim" $args "$script" 2>/dev/null || true)
  if [ "$sounds" != on ]; then out=$(printf '%s\n' "$out" | grep -v -E '^@ (sound|music|vibrate) ' || true); fi
  if [ -n "$filter" ]; then out=$(printf '%s\n' "$out" | grep -E -- "$filter" || true); fi
  printf '%s\n' "$out" >"${script%.sim}.expected"
done
