#!/usr/bin/env bash
# The web build's first package holds only the files of web/start_files.txt:
# the menu, started and walked through its pages from a folder holding only
# those files (and their sharp copies), must name no missing or unreadable
# asset, or its first frames would show placeholders on a phone.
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
while IFS= read -r file; do
  case "$file" in ''|'#'*) continue ;; esac
  if [ ! -f "$assets/$file" ]; then
    echo "web/start_files.txt names \"$file\", which the asset build does not make"
    status=1
    continue
  fi
  mkdir -p "$only/$(dirname "$file")"
  cp "$assets/$file" "$only/$file"
  stem=${file%.*}
  [ "$stem" != "$file" ] && sharp="$stem@2x.${file##*.}" || sharp=
  [ -n "$sharp" ] && [ -f "$assets/$sharp" ] && cp "$assets/$sharp" "$only/$sharp"
done < "$list"
out=$("$sim" --seed 1 --no-render --assets "$only" "$script" 2>&1) || {
  printf '%s\n' "$out"
  exit 1
}
if missing=$(printf '%s\n' "$out" | grep -E 'cannot|placeholder'); then
  echo "the menu needs files that web/start_files.txt leaves to the second package:"
  printf '%s\n' "$missing"
  status=1
fi
exit $status
