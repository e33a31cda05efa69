#!/usr/bin/env bash
# Every file of the assets folder, damaged in turn three ways (deleted, cut to
# half its length, filled with random bytes of its length), under a walk over
# every screen (bad_assets.walk). Each run must end by itself, in time, and
# name the file exactly once on standard error, as refused with a placeholder
# shown; no line about the file may come twice.
# Then files damaged so that the hash check lets them through, their table
# lines rewritten for the damaged bytes (rewrite_asset.py): fonts whose glyphs
# break the font library's assumptions, JPEGs with junk before the start
# marker and a bad table, pictures of the wrong size, prompt files with a
# line of a megabyte, themes with frames off the sheet or not numbers. These
# runs render a shot of every screen the walk visits, so that text and
# pictures are drawn; each damaged file is named exactly once, in any words.
#   bad_assets.sh SIM ASSETS WORKDIR [SHARD SHARDS]
# Shard k of n takes every n-th file of the folder's table, from the k-th,
# and every n-th case of the rewritten ones.
# The damaged folder is a tree of links to ASSETS with the damaged files
# replaced, so no run copies the folder. BAD_ASSETS_RENDER=1 renders the
# shots in the first part's runs too (the sanitized build leaves them out
# there: those files never reach a decoder).
set -euo pipefail
sim=$1
assets=$(cd "$2" && pwd)
work=$3
shard=${4:-1}
shards=${5:-1}
here=$(cd "$(dirname "$0")" && pwd)
walk=$here/bad_assets.walk
# A hang, not a slow run: the walk takes well under a second in a plain build,
# a few seconds with its shots.
limit=${BAD_ASSETS_TIME_LIMIT:-120}
renderAll=${BAD_ASSETS_RENDER:-0}
# Read by the generator only, and never by the game: nothing may name them.
unread=("fonts/fonts.txt")
# A sharp copy is read only where one of its picture's own pixels covers more
# than 1.5 device pixels: a canvas screen's pictures, two pixels a unit, take
# theirs on a denser screen than the simulator's; and a picture shown from its
# sharp copy never reads its plain file. Either is named when it is read, and
# need not be.

rm -rf "$work"
mkdir -p "$work"
links=$work/links
cp -rs "$assets/." "$links"

# The walk with a shot before every change of screen and at its end.
mkdir -p "$work/shots"
shotWalk=$work/walk_shots.sim
awk -v dir="$work/shots" '/^(goto |key back)/ { print "shot " dir "/" ++n ".png" } { print }
    END { print "shot " dir "/end.png" }' "$walk" >"$shotWalk"

run() { # SEED OUT ERR [render]
    local status=0 how=(--no-render) script=$walk
    if [ "${4:-}" = render ]; then how=(); script=$shotWalk; fi
    timeout -k 5 "$limit" "$sim" --seed "$1" "${how[@]}" --assets "$links" "$script" >"$2" 2>"$3" ||
        status=$?
    return "$status"
}
renderMain=""
[ "$renderAll" = 1 ] && renderMain=render

# The intact folder first: the walk itself must run clean, shots and all.
for how in "" render; do
    if ! run 1 "$work/out" "$work/err" $how || [ -s "$work/err" ]; then
        echo "the walk${how:+ with its shots} fails over the intact folder:"
        tail -n 20 "$work/err"
        exit 1
    fi
done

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
            if (must == "1" && named == 0) say("not named on standard error")
            if (must == "0" && named > 0) say("named, though the game never reads it")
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
    case $file in *@2x.*) must=maybe ;; esac
    stem=${file%.*}
    [ "$stem" = "$file" ] || ! grep -qF "$stem@2x.${file##*.}	" "$assets/.manifest" || must=maybe
    seed=${seedOf[${file/@2x/}]:-1}
    for kind in delete truncate random; do
        rm -f "$target"
        case $kind in
            truncate) head -c $((length / 2)) "$real" >"$target" ;;
            random) randomBytes "$file" "$length" >"$target" ;;
        esac
        status=0
        run "$seed" "$work/out" "$work/err" $renderMain || status=$?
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

# One rewritten run's output, for one of its damaged files: prints what is
# wrong on one line, nothing when all is well.
judgeRewritten() { # STATUS FILE PATH OUT ERR MUST
    awk -v status="$1" -v file="$2" -v path="$3" -v must="$6" '
        {
            side = FILENAME == ARGV[2] ? 2 : 1
            about = index($0, path) || index($0, "\"" file "\"")
            if (about && seen[$0]++ == 1) twice = twice " | " $0
            if (side == 2 && about) { named++; lines = lines " | " $0 }
            if (side == 2) last = $0
        }
        END {
            if (status == 124 || status == 137) say("no end within the time limit")
            else if (status != 0) say("exit status " status ": " last)
            if (named == 0 && must == "1") say("not named on standard error")
            if (named > 1) say("named " named " times:" lines)
            if (twice != "") say("printed twice:" twice)
            if (problems != "") print substr(problems, 3)
        }
        function say(problem) { problems = problems "; " problem }' "$4" "$5"
}

for file in "${!seedOf[@]}"; do printf '%s\t%s\n' "$file" "${seedOf[$file]}"; done >"$work/seeds"
rewrite=$here/rewrite_asset.py
index=0
while read -r kind seed members; do
    index=$((index + 1))
    [ $(((index - 1) % shards + 1)) -eq "$shard" ] || continue
    files=()
    for member in $members; do files+=("${member//%20/ }"); done
    rm -f "$links/.manifest"
    cp "$assets/.manifest" "$links/.manifest"
    for file in "${files[@]}"; do
        rm -f "$links/$file"
        python3 "$rewrite" damage "$kind" "$assets/$file" "$links/$file"
    done
    python3 "$rewrite" table "$links/.manifest" "$links" "${files[@]}"
    status=0
    run "$seed" "$work/out" "$work/err" render || status=$?
    for file in "${files[@]}"; do
        rm -f "$links/$file"
        ln -s "$assets/$file" "$links/$file"
    done
    rm -f "$links/.manifest"
    ln -s "$assets/.manifest" "$links/.manifest"
    for file in "${files[@]}"; do
        cases=$((cases + 1))
        # As above: a picture with a sharp copy, or the copy, may go unread.
        must=1
        case $file in *@2x.*) must=maybe ;; esac
        stem=${file%.*}
        [ "$stem" = "$file" ] || ! grep -qF "$stem@2x.${file##*.}	" "$assets/.manifest" || must=maybe
        verdict=$(judgeRewritten "$status" "$file" "$links/$file" "$work/out" "$work/err" "$must")
        if [ -n "$verdict" ]; then
            failed=$((failed + 1))
            echo "FAIL $kind (table rewritten) $file (seed $seed): $verdict"
        fi
    done
done < <(python3 "$rewrite" cases "$assets/.manifest" "$work/seeds")

echo "$failed of $cases cases failed"
rm -rf "$work"
[ "$failed" -eq 0 ]
