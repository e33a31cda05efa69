#!/usr/bin/env bash
# Plays the monkey: for each seed, its script of EVENTS events through the
# simulator. A run fails when the simulator does (a crash, a sanitizer's
# report, a line it refuses); the failing script is then reduced to a short
# one that still fails, written to OUT/monkey-SEED.sim to keep in
# tests/monkey/found/ once mended.
# usage: run_monkey.sh SIM MONKEY SEEDS EVENTS [FIRST_SEED] [OUT]
set -u
sim=$1
monkey=$2
seeds=$3
events=$4
first=${5:-1}
out=${6:-.}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
failed=0
for ((seed = first; seed < first + seeds; seed++)); do
  script="$out/monkey-$seed-full.sim"
  "$monkey" "$seed" "$events" >"$script"
  start=$(date +%s)
  if "$sim" --seed "$seed" --no-render --monkey "$script" >/dev/null 2>"$out/monkey-$seed.err"; then
    echo "monkey seed $seed: $events events, $(($(date +%s) - start)) s, fine"
    rm -f "$script" "$out/monkey-$seed.err"
    continue
  fi
  failed=1
  echo "monkey seed $seed: FAILED"
  head -n 20 "$out/monkey-$seed.err"
  bash "$here/reduce.sh" "$sim" "$seed" "$script" "$out/monkey-$seed.sim"
  echo "reduced to $(wc -l <"$out/monkey-$seed.sim") lines: $out/monkey-$seed.sim"
done
exit $failed
