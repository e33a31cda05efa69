#!/usr/bin/env bash
# The web build's first packages hold only the files of web/start_files.txt,
# at their picture set. The menu, started and walked through its pages from
# a folder holding only what a first package holds, under the table that
# package carries, must name no missing or unreadable asset, or its first
# frames would show placeholders: the plain set in a window of one pixel a
# unit, the sharp set in the default window (two) and on a phone (3.66).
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
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
while IFS= read -r file; do
  case "$file" in ''|'#'*) continue ;; esac
  file=${file% plain}
  if [ ! -f "$assets/$file" ]; then
    echo "web/start_files.txt names \"$file\", which the asset build does not make"
    status=1
  fi
done < "$list"
python3 "$here/../../web/pack_assets.py" "$assets" "$list" "$work/packages" > /dev/null
for run in "1x 320x480" "2x" "2x 1170x2532"; do
  set -- $run
  only="$work/only-$1"
  if [ ! -d "$only" ]; then
    python3 - "$work/packages/start-$1.data" "$only" <<'EOF'
import json, os, struct, sys
package, root = sys.argv[1:]
data = open(package, "rb").read()
index_length = struct.unpack("<I", data[8:12])[0]
at = 12 + index_length
written = {}
for entry in json.loads(data[12:at])["files"]:
    path = os.path.join(root, entry[0])
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if len(entry) > 2:
        blob = written[entry[2]]
    else:
        blob = data[at:at + entry[1]]
        at += entry[1]
    written[entry[0]] = blob
    open(path, "wb").write(blob)
EOF
  fi
  screen=()
  [ $# -gt 1 ] && screen=(--screen "$2")
  out=$("$sim" --seed 1 --no-render --arriving --assets "$only" "${screen[@]}" "$script" 2>&1) || {
    printf '%s\n' "$out"
    exit 1
  }
  # The menu's music comes with the second package: the page holds it back
  # until that has arrived, which here it never does.
  if missing=$(printf '%s\n' "$out" | grep -E 'cannot|placeholder|refused' | grep -v '/music_menu\.wav"'); then
    echo "the menu at the $1 set${2:+ on a ${2} screen} needs files that web/start_files.txt leaves to the second package:"
    printf '%s\n' "$missing"
    status=1
  fi
done
exit $status
