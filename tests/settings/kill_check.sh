#!/usr/bin/env bash
# After a kill of the game: a start must find the save whole, the old one or
# the new, and a round kept in it must go on where it stood.
#   kill_check.sh SIM SAVE_DIR
set -u
sim=$1
dir=$2
script='wait 500
tap 160 300
wait 600
tap 220 461
wait 600
tap 220 461
wait 100
tap 217 275
wait 900
scene
dump seatName1'
# The kill fell in a write where it left the new file unrenamed.
cut=""
[ -e "$dir/korvella.save.new" ] && cut=" (a write cut off)"
err=$(mktemp)
trap 'rm -f "$err"' EXIT
out=$(printf '%s\n' "$script" | "$sim" --seed 1 --no-render --save-dir "$dir" - 2>"$err")
status=$?
if [ "$status" -ne 0 ] || grep -q -E 'refused|dropped|cannot' "$err"; then
  echo "the start after a kill did not read a whole save:"
  cat "$err"
  exit 1
fi
saved=$([ -e "$dir/korvella.save" ] && echo 1)
# The next run of the game starts from nothing again, as its script turns
# keeping on.
rm -rf "$dir"
# No save yet (killed before the first), or one without a round: nothing to
# go on with. With a round, going on leads into it with its names.
if grep -q '^go on? ' <<< "$out"; then
  if ! grep -q '^going on$' <<< "$out" || ! grep -q 'text=Anna' <<< "$out"; then
    echo "a kept round did not go on:"
    printf '%s\n' "$out" | tail -5
    exit 1
  fi
  echo "went on$cut"
elif [ -n "$saved" ] || [ -n "$cut" ]; then
  echo "nothing to go on with$cut"
else
  echo "none yet"
fi
