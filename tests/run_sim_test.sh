#!/usr/bin/env bash
# Runs one simulator script and compares what it prints with NAME.expected.
# A script's first line may be "# args: OPTIONS" (default: --seed 1 --no-render);
# a line "# filter: REGEX" compares only the output lines that match it.
set -u
sim=$1
script=$2
expected="${script%.sim}.expected"
args="--seed 1 --no-render"
first=$(head -n 1 "$script")
case "$first" in
  "# args:"*) args=${first#"# args:"} ;;
esac
mkdir -p shots
# shellcheck disable=SC2086
actual=$("$sim" $args "$script")
status=$?
filter=$(sed -n 's/^# filter: //p' "$script" | head -n 1)
if [ -n "$filter" ]; then
  actual=$(printf '%s\n' "$actual" | grep -E -- "$filter")
fi
if [ -f "${script%.sim}.status" ]; then want_status=$(cat "${script%.sim}.status"); else want_status=0; fi
if [ "$status" -ne "$want_status" ]; then
  echo "exit status $status, expected $want_status"
  printf '%s\n' "$actual"
  exit 1
fi
if ! diff -u "$expected" <(printf '%s\n' "$actual"); then
  echo "output differs from $expected"
  exit 1
fi
