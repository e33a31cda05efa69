#!/usr/bin/env bash
# With keeping off, as it starts, a whole game writes nothing anywhere: the
# walk over every screen and a party round of each pack, with a folder to
# keep things in, leaves that folder unmade.
#   nothing_kept.sh SIM WALK
set -u
sim=$1
walk=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$sim" --seed 1 --no-render --save-dir "$work/saves" "$walk" >/dev/null 2>"$work/err"; then
  echo "the walk failed:"
  cat "$work/err"
  exit 1
fi
if [ -e "$work/saves" ]; then
  echo "keeping off, the game wrote:"
  find "$work/saves"
  exit 1
fi
echo "keeping off: nothing written"
