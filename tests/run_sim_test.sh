#!/usr/bin/env bash
# Runs one simulator script and compares what it prints with NAME.expected;
# with --write, writes what it prints to NAME.expected instead (read the diff
# before committing it). Running and writing read a script's header the same
# way, here:
# A script's first line may be "# args: OPTIONS" (default: --seed 1 --no-render);
# a line "# filter: REGEX" compares only the output lines that match it.
# The simulator's "@ sound", "@ music" and "@ vibrate" lines are left out
# unless a line "# sounds: on" asks for them.
# A line "# damage: FILE BYTES [unchecked]" runs the script on a copy of the
# asset folder (ASSETS, the third argument) whose FILE keeps only its first
# BYTES bytes, without the folder's .manifest if "unchecked"; the engine's
# warnings then follow the output, the copy's folder shown as ASSETS and the
# file's first length as LENGTH.
# A line "# save: FILE" runs the script with a copy of FILE (beside the
# script) as what an earlier run kept, in a folder of its own.
# A file NAME.status beside the script holds the exit status it must end
# with (default 0).
# usage: run_sim_test.sh [--write] SIM SCRIPT [ASSETS]
set -u
write=0
if [ "${1:-}" = --write ]; then
  write=1
  shift
fi
sim=$1
script=$2
assets=${3:-}
expected="${script%.sim}.expected"
args="--seed 1 --no-render"
first=$(head -n 1 "$script")
case "$first" in
  "# args:"*) args=${first#"# args:"} ;;
esac
mkdir -p shots
kept=$(sed -n 's/^# save: //p' "$script" | head -n 1)
if [ -n "$kept" ]; then
  saves=$(mktemp -d)
  cp "$(dirname "$script")/$kept" "$saves/korvella.save"
  args="$args --save-dir $saves"
fi
damage=$(sed -n 's/^# damage: //p' "$script" | head -n 1)
if [ -n "$damage" ]; then
  if [ -z "$assets" ] || [ ! -d "$assets" ]; then
    echo "$script damages an asset: give the asset folder as the third argument"
    exit 1
  fi
  read -r damaged keep mode <<< "$damage"
  copy=$(mktemp -d)
  trap 'rm -rf "$copy"' EXIT
  cp -r "$assets/." "$copy/"
  length=$(stat -c %s "$copy/$damaged")
  truncate -s "$keep" "$copy/$damaged"
  [ "${mode:-}" = unchecked ] && rm -f "$copy/.manifest"
  # shellcheck disable=SC2086
  actual=$("$sim" $args --assets "$copy" "$script" 2>"$copy.err")
  status=$?
  actual=$(printf '%s\n' "$actual"; sed -e "s|$copy|ASSETS|g" -e "s/says $length;/says LENGTH;/" "$copy.err")
  rm -f "$copy.err"
else
  # shellcheck disable=SC2086
  actual=$("$sim" $args "$script")
  status=$?
fi
sounds=$(sed -n 's/^# sounds: //p' "$script" | head -n 1)
if [ "$sounds" != on ]; then
  actual=$(printf '%s\n' "$actual" | grep -v -E '^@ (sound|music|vibrate) ')
fi
filter=$(sed -n 's/^# filter: //p' "$script" | head -n 1)
if [ -n "$filter" ]; then
  actual=$(printf '%s\n' "$actual" | grep -E -- "$filter")
fi
[ -n "$kept" ] && rm -rf "$saves"
if [ -f "${script%.sim}.status" ]; then want_status=$(cat "${script%.sim}.status"); else want_status=0; fi
if [ "$write" = 1 ]; then
  printf '%s\n' "$actual" >"$expected"
  if [ "$status" -ne "$want_status" ]; then
    echo "$script: wrote $expected, but the exit status is $status, expected $want_status"
    exit 1
  fi
  exit 0
fi
if [ "$status" -ne "$want_status" ]; then
  echo "exit status $status, expected $want_status"
  printf '%s\n' "$actual"
  exit 1
fi
if ! diff -u "$expected" <(printf '%s\n' "$actual"); then
  echo "output differs from $expected"
  exit 1
fi
