#!/usr/bin/env bash
# Regenerating an expectation reads the script's header as running it does:
# copies of scripts with each kind of header (options, a filter, a damaged
# font with its table and without, an exit status), rewritten by
# tests/regenerate.sh, give back the expectations they are tested against.
# usage: regenerate_test.sh SIM ASSETS
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
sim=$1
assets=$2
if [ ! -f "$assets/.generated" ]; then
  echo "no generated assets in $assets"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build" "$work/scripts"
ln -s "$sim" "$work/build/korvella-sim"
picked=(assets/truncated_font assets/truncated_font_unchecked platform/back_in_change
  platform/seed_out_of_range monkey/found/icon_bar_second_down_far_off)
copies=()
for name in "${picked[@]}"; do
  copy="$work/scripts/${name//\//_}"
  cp "$here/$name.sim" "$copy.sim"
  [ -f "$here/$name.status" ] && cp "$here/$name.status" "$copy.status"
  copies+=("$copy.sim")
done
BUILD="$work/build" ASSETS="$assets" bash "$here/regenerate.sh" "${copies[@]}" || exit 1
status=0
for name in "${picked[@]}"; do
  diff -u "$here/$name.expected" "$work/scripts/${name//\//_}.expected" || status=1
done
exit $status
