#!/usr/bin/env bash
# The web build's first package holds only the files of web/start_files.txt:
# the menu, started and walked through its pages from a folder holding only
# what the first package at the sharp set holds (each picture's sharp copy,
# and its plain file where it has no copy or the list marks it " plain"),
# under the whole folder's table, must name no missing or unreadable asset,
# or its first frames would show placeholders on a phone.
#   start_files.sh SIM ASSETS LIST SCRIPT
set -euo pipefail
sim=$1
assets=$2
list=$3
script=$4
if [ ! -f "$assets/.generated" ]; then
  echo "no generated assets in $assets"
  exit 77
fi
only=$(mktemp -d)
trap 'rm -rf "$only"' EXIT
status=0
# The folder's table, as the web build packs it with the first package: the
# files left out are listed, and reading one is refused, by name.
[ -f "$assets/.manifest" ] && cp "$assets/.manifest" "$only/.manifest"
while IFS= read -r file; do
  case "$file" in ''|'#'*) continue ;; esac
  plain=0
  case "$file" in *' plain') plain=1; file=${file% plain} ;; esac
  if [ ! -f "$assets/$file" ]; then
    echo "web/start_files.txt names \"$file\", which the asset build does not make"
    status=1
    continue
  fi
  mkdir -p "$only/$(dirname "$file")"
  stem=${file%.*}
  [ "$stem" != "$file" ] && sharp="$stem@2x.${file##*.}" || sharp=
  if [ -n "$sharp" ] && [ -f "$assets/$sharp" ]; then
    cp "$assets/$sharp" "$only/$sharp"
    [ "$plain" = 1 ] && cp "$assets/$file" "$only/$file"
  else
    cp "$assets/$file" "$only/$file"
  fi
done < "$list"
out=$("$sim" --seed 1 --no-render --assets "$only" "$script" 2>&1) || {
  printf '%s\n' "$out"
  exit 1
}
# The menu's music comes with the second package: the page holds it back
# until that has arrived, which this folder never does.
if missing=$(printf '%s\n' "$out" | grep -E 'cannot|placeholder|refused' | grep -v '/music_menu\.wav"'); then
  echo "the menu needs files that web/start_files.txt leaves to the second package:"
  printf '%s\n' "$missing"
  status=1
fi
exit $status
