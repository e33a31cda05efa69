#!/usr/bin/env bash
# Every file of the assets folder, damaged in turn three ways (deleted, cut to
# half its length, filled with random bytes of its length), under a walk over
# every screen (bad_assets.walk). Each run must end by itself, in time, and
# name the file exactly once on standard error, as refused with a placeholder
# shown; no line about the file may come twice.
#   bad_assets.sh SIM ASSETS WORKDIR [SHARD SHARDS]
# Shard k of n takes every n-th file of the folder's table, from the k-th.
# The damaged folder is a tree of links to ASSETS with the one file replaced,
# so no run copies the folder.
set -euo pipefail
sim=$1
assets=$(cd "$2" && pwd)
work=$3
shard=${4:-1}
shards=${5:-1}
here=$(cd "$(dirname "$0")" && pwd)
walk=$here/bad_assets.walk
# A hang, not a slow run: the walk takes well under a second in a plain build.
limit=${BAD_ASSETS_TIME_LIMIT:-60}
# Read by the generator only, and never by the game: nothing may name them.
# The party round's and the party box's sounds join them until their screens
# play them; each must then leave this list (go, gotit and pass have: the
# beach's dig-mode hints).
unread=("fonts/fonts.txt"
    spin.wav clack.wav pick.wav card.wav done.wav skip.wav timeup.wav results.wav
    music_menu.wav music_round.wav
    tick.wav boom.wav dice.wav coinflip.wav coinland.wav chosen.wav falsestart.wav
    wheeltick.wav alarm.wav)

rm -rf "$work"
mkdir -p "$work"
links=$work/links
cp -rs "$assets/." "$links"

run() { # SEED OUT ERR
    local status=0
    timeout -k 5 "$limit" "$sim" --seed "$1" --no-render --assets "$links" "$walk" >"$2" 2>"$3" ||
        status=$?
    return "$status"
}

# The intact folder first: the walk itself must run clean.
if ! run 1 "$work/out" "$work/err" || [ -s "$work/err" ]; then
    echo "the walk fails over the intact folder:"
    tail -n 20 "$work/err"
    exit 1
fi

# A picture the game shows only under some seeds (the toy box's toys) runs
# with the first seed whose walk shows it in a dump; all else with seed 1.
declare -A seedOf
for seed in 1 2 3 4 5 6 7 8; do
    [ "$seed" = 1 ] || run "$seed" "$work/out" "$work/err" || true
    while read -r file; do
        [ -n "${seedOf[$file]:-}" ] || seedOf[$file]=$seed
    done < <(grep -o ' file=[^ ]*' "$work/out" | cut -d= -f2 | sort -u)
done

# One run's output: prints what is wrong on one line, nothing when all is well.
judge() { # STATUS FILE PATH OUT ERR MUST_NAME
    awk -v status="$1" -v file="$2" -v path="$3" -v must="$6" '
        {
            side = FILENAME == ARGV[2] ? 2 : 1
            about = index($0, path) || index($0, "\"" file "\"")
            if (about && seen[$0]++ == 1) twice = twice " | " $0
            if (side == 2 && index($0, path)) {
                named++
                if (index($0, "asset \"" path "\" refused: ") == 1 &&
                    $0 ~ /refused: .+; showing a placeholder$/) refused++
                else if (!listed[$0]++) other = other " | " $0
            }
            if (side == 2) last = $0
        }
        END {
            if (status == 124 || status == 137) say("no end within the time limit")
            else if (status != 0) say("exit status " status ": " last)
            if (must && named == 0) say("not named on standard error")
            if (!must && named > 0) say("named, though the game never reads it")
            if (refused > 1) say("refused " refused " times")
            if (other != "") say("named otherwise:" other)
            if (twice != "") say("printed twice:" twice)
            if (problems != "") print substr(problems, 3)
        }
        function say(problem) { problems = problems "; " problem }' "$4" "$5"
}

# Seeded by the path, so each file's random bytes are the same on every run.
randomBytes() { # PATH LENGTH
    python3 -c 'import random, sys
sys.stdout.buffer.write(random.Random("bad bytes " + sys.argv[1]).randbytes(int(sys.argv[2])))' "$1" "$2"
}

cases=0
failed=0
index=0
while IFS=$'\t' read -r file _; do
    index=$((index + 1))
    [ $(((index - 1) % shards + 1)) -eq "$shard" ] || continue
    real=$assets/$file
    target=$links/$file
    length=$(stat -c %s "$real")
    must=1
    for u in "${unread[@]}"; do [ "$u" != "$file" ] || must=0; done
    seed=${seedOf[${file/@2x/}]:-1}
    for kind in delete truncate random; do
        rm -f "$target"
        case $kind in
            truncate) head -c $((length / 2)) "$real" >"$target" ;;
            random) randomBytes "$file" "$length" >"$target" ;;
        esac
        status=0
        run "$seed" "$work/out" "$work/err" || status=$?
        rm -f "$target"
        ln -s "$real" "$target"
        cases=$((cases + 1))
        verdict=$(judge "$status" "$file" "$links/$file" "$work/out" "$work/err" "$must")
        if [ -n "$verdict" ]; then
            failed=$((failed + 1))
            echo "FAIL $kind $file (seed $seed): $verdict"
        fi
    done
done <"$assets/.manifest"

echo "$failed of $cases cases failed"
rm -rf "$work"
[ "$failed" -eq 0 ]
