#!/usr/bin/env bash
# Kills a program with SIGKILL at random instants, again and again, and runs
# a check after each kill; the first check that fails stops the run.
#   kill_test.sh [--kills N] [--seed S] [--least-ms A] [--most-ms B] [--fresh DIR] \
#     -- PROGRAM ARGS... -- CHECK ARGS...
# Each round starts PROGRAM, waits A to B ms (chosen from the seed), kills
# it, waits for it to be gone, and runs CHECK, whose exit status says whether
# what the kill left is sound and whose last line of output is counted. With
# --fresh, DIR (and DIR.seen) is emptied first.
set -u
kills=50
seed=1
least=20
most=250
fresh=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case "$1" in
    --kills) kills=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --least-ms) least=$2; shift 2 ;;
    --most-ms) most=$2; shift 2 ;;
    --fresh) fresh=$2; shift 2 ;;
    *) echo "kill_test.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ "${1:-}" = "--" ] || { echo "kill_test.sh: no program given (-- PROGRAM ... -- CHECK ...)" >&2; exit 2; }
shift
program=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do program+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
check=("$@")
if [ ${#program[@]} -eq 0 ] || [ ${#check[@]} -eq 0 ]; then
  echo "kill_test.sh: needs a program and a check" >&2
  exit 2
fi
if [ -n "$fresh" ]; then
  rm -rf "$fresh" "$fresh.seen"
  mkdir -p "$(dirname "$fresh")"
fi

RANDOM=$seed
declare -A outcomes
child=""
trap '[ -n "$child" ] && kill -KILL "$child" 2>/dev/null' EXIT
for ((k = 1; k <= kills; k++)); do
  delay=$((least + (RANDOM * 32768 + RANDOM) % (most - least + 1)))
  "${program[@]}" >/dev/null 2>&1 &
  child=$!
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  kill -KILL "$child" 2>/dev/null
  wait "$child" 2>/dev/null
  child=""
  if ! output=$("${check[@]}" 2>&1); then
    echo "kill $k of $kills (after ${delay} ms): the check failed:"
    echo "$output"
    exit 1
  fi
  last=$(printf '%s\n' "$output" | tail -n 1)
  case "$last" in
    *"a write cut off"*) outcomes[cut]=$((${outcomes[cut]:-0} + 1)) ;;
    "none yet") outcomes[none]=$((${outcomes[none]:-0} + 1)) ;;
    *) outcomes[whole]=$((${outcomes[whole]:-0} + 1)) ;;
  esac
  [ $((k % 100)) -eq 0 ] && echo "$k kills, every check passed; last: $last"
done
echo "$kills kills, $kills checks passed: ${outcomes[cut]:-0} during a write," \
  "${outcomes[whole]:-0} between writes, ${outcomes[none]:-0} before the first save; last: $last"
