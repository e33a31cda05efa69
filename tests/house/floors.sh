#!/usr/bin/env bash
# The game's floors, read from its includes: the engine includes nothing of
# the game; game/ stands on the engine alone; each screen folder stands on
# game/ and the engine and never includes another screen folder; frame/, the
# top, may include anything. Names every include that breaks this.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 2
screens="menu bottle party minigames beach extras settings partybox"
status=0
refuse() {
  echo "$1: includes $2, $3"
  status=1
}
while IFS= read -r line; do
  file=${line%%:*}
  header=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<< "${line#*:}")
  folder=${file%%/*}
  target=${header%%/*}
  case "$folder" in
    engine)
      case "$target" in
        engine | assets) ;;
        *) refuse "$file" "$header" "which the engine may not know" ;;
      esac
      ;;
    game)
      case "$target" in
        engine | game | assets) ;;
        *) refuse "$file" "$header" "above the shared floor" ;;
      esac
      ;;
    *)
      case " $screens " in *" $folder "*) ;; *) continue ;; esac
      case "$target" in
        engine | game | assets | "$folder") ;;
        frame) refuse "$file" "$header" "the top floor" ;;
        *) refuse "$file" "$header" "another screen's folder" ;;
      esac
      ;;
  esac
done < <(grep -rnoE '^#include "[^"]+"' --include='*.cpp' --include='*.hpp' \
  engine game $screens | sed -E 's/:[0-9]+:/:/')
[ "$status" -eq 0 ] && echo "floors: every include stands on its own floor or below"
exit "$status"
