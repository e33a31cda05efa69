#!/usr/bin/env bash
# Side by side with the peer engine (LÖVE): the same scenes drawn in a real
# window of the same size under Xvfb, both on Mesa's software rasterizer,
# whole processes taken in turns (ours, then LÖVE, round after round), and
# the ratios ours / LÖVE printed with the medians and their spread.
#
#   bench/peer/run.sh [ROUNDS]           (5 by default)
#
# PEER_BUILD names the build directory (build-peer), PEER_SKIP_BUILD=1
# measures what is built there as it is; MENU_FRAMES and SPRITE_FRAMES the
# frames timed in each process (300 and 150). Needs
# `love` and `Xvfb` (Debian: apt-get install love xvfb). Nothing of the game's
# build or tests runs this.
set -euo pipefail

rounds=${1:-5}
root=$(cd "$(dirname "$0")/../.." && pwd)
peer="$root/bench/peer"
build=${PEER_BUILD:-$root/build-peer}
menuFrames=${MENU_FRAMES:-300}
spriteFrames=${SPRITE_FRAMES:-150}

for tool in love Xvfb cmake; do
    if ! command -v "$tool" >/dev/null; then
        echo "run.sh: $tool is missing (Debian: apt-get install love xvfb cmake)" >&2
        exit 1
    fi
done

if [[ ${PEER_SKIP_BUILD:-0} == 1 ]]; then
    echo "measuring the korvella-peer already built in $build"
else
    echo "building korvella-peer in $build ..."
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVELLA_BENCH=OFF \
        -DCMAKE_PROJECT_korvella_INCLUDE="$peer/peer.cmake" >/dev/null
    cmake --build "$build" --target korvella-peer assets -j "${JOBS:-4}" >/dev/null
fi
ours="$build/korvella-peer"
assets="$build/assets"

work=$(mktemp -d /tmp/korvella-peer.XXXXXX)
xvfbPid=""
cleanup() {
    if [[ -n $xvfbPid ]]; then kill "$xvfbPid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own; Xvfb writes the number it took.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfbPid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
if [[ ! -s $work/display ]]; then
    echo "run.sh: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
# Neither side gets a sound device here; both go on silent.
log="$work/stderr.log"

"$ours" write-sprite "$work/sprite.png"

results="$work/results"
: >"$results"

# One process: the time from its launch until it says its first frame is on
# screen, then the figures it prints at its end. Appends
# "SIDE SCENE METRIC VALUE" lines to the results.
measure() {
    local side=$1 scene=$2
    shift 2
    local start first="" line key value
    start=$EPOCHREALTIME
    while IFS= read -r line; do
        case $line in
        "@peer first-frame")
            first=$EPOCHREALTIME
            ;;
        "@peer gl "*)
            echo "$side ${line#@peer gl }" >>"$work/gl"
            ;;
        "@peer set "*)
            echo "$side $scene: ${line#@peer set }" >>"$work/sets"
            ;;
        "@peer "*)
            read -r _ key value <<<"$line"
            echo "$side $scene $key $value" >>"$results"
            ;;
        esac
    done < <("$@" 2>>"$log")
    if [[ -z $first ]]; then
        echo "run.sh: $side $scene drew no frame; its standard error:" >&2
        tail -n 20 "$log" >&2
        exit 1
    fi
    echo "$side $scene first-ms $(awk -v a="$start" -v b="$first" 'BEGIN { printf "%.3f", (b - a) * 1000 }')" >>"$results"
}

# The fragments the rasterizer shades a frame, as Mesa's own counter sees
# them (its HUD, hidden, writing each frame's count to a file): the median
# over the frames after the settling ones, from one untimed process a side.
fragments() {
    local side=$1 scene=$2
    shift 2
    local dir="$work/hud-$side-$scene"
    mkdir -p "$dir"
    GALLIUM_HUD=ps-invocations GALLIUM_HUD_DUMP_DIR="$dir" GALLIUM_HUD_VISIBLE=false \
        GALLIUM_HUD_PERIOD=0 "$@" >/dev/null 2>>"$log" || true
    if [[ -s $dir/ps_invocations ]]; then
        tail -n +61 "$dir/ps_invocations" | sort -n |
            awk -v tag="$side $scene fragments" '{ v[NR] = $1 } END { if (NR) print tag, v[int((NR + 1) / 2)] }' >>"$results"
    fi
}

fragments ours menu "$ours" menu "$assets" 120
fragments love menu love "$peer/love/menu" "$assets" 120
fragments ours sprites "$ours" sprites "$work/sprite.png" 60
fragments love sprites love "$peer/love/sprites" "$work/sprite.png" 60

for round in $(seq "$rounds"); do
    echo "round $round of $rounds"
    measure ours menu "$ours" menu "$assets" "$menuFrames"
    measure love menu love "$peer/love/menu" "$assets" "$menuFrames"
    measure ours sprites "$ours" sprites "$work/sprite.png" "$spriteFrames"
    measure love sprites love "$peer/love/sprites" "$work/sprite.png" "$spriteFrames"
    measure ours blank "$ours" blank "$menuFrames"
    measure love blank love "$peer/love/blank" "$menuFrames"
done

echo
sort -u "$work/gl" | sed 's/^ours /ours draws with: /; s/^love /LÖVE draws with: /'
sort -u "$work/sets" | sed 's/^ours /ours loads, /'
echo "window 640 x 960 under Xvfb; $rounds rounds; medians [lowest .. highest]"
echo

# Per measurement: both sides' medians and spread, the ratio of the medians,
# and the spread of the ratios of each round's pair.
awk -v rounds="$rounds" '
function sortlist(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) {
        t = a[i]
        for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]
        a[j + 1] = t
    }
}
function med(a, n) { sortlist(a, n); return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
{ n = ++count[$1, $2, $3]; value[$1, $2, $3, n] = $4 }
function cell(m, a, n) { return sprintf("%.2f [%.2f .. %.2f]", m, a[1], a[n]) }
# limit: the most the ratio may be; "" for a figure with no goal.
function row(title, scene, metric, scale, limit,   i, n, o, l, r, om, lm, rm, verdict) {
    n = count["ours", scene, metric]
    if (n == 0 || count["love", scene, metric] != n) return
    for (i = 1; i <= n; i++) {
        o[i] = value["ours", scene, metric, i] * scale
        l[i] = value["love", scene, metric, i] * scale
        r[i] = l[i] > 0 ? o[i] / l[i] : 0
    }
    om = med(o, n); lm = med(l, n); rm = lm > 0 ? om / lm : 0
    sortlist(r, n)
    verdict = limit == "" ? "" : sprintf("<= %s %s", limit, rm <= limit + 0 ? "met" : "NOT met")
    printf "%-29s %-25s %-25s %-21s %s\n", title, cell(om, o, n), cell(lm, l, n), cell(rm, r, n), verdict
}
END {
    printf "%-29s %-25s %-25s %-21s %s\n", "", "ours", "LÖVE", "ours/LÖVE (pairs)", "goal"
    row("steady menu, frame ms", "menu", "frame-ms", 1, "1.0")
    row("10,000 sprites, frame ms", "sprites", "frame-ms", 1, "0.8")
    row("start to first frame, ms", "menu", "first-ms", 1, "0.7")
    row("peak memory, menu, MiB", "menu", "peak-kb", 1 / 1024, "0.9")
    print ""
    row("peak memory, sprites, MiB", "sprites", "peak-kb", 1 / 1024, "")
    row("steady menu, mean frame ms", "menu", "frame-ms-mean", 1, "")
    row("10,000 sprites, mean ms", "sprites", "frame-ms-mean", 1, "")
    row("menu, draw calls", "menu", "draw-calls", 1, "")
    row("menu, fragments a frame (M)", "menu", "fragments", 1e-6, "")
    row("sprites, fragments a frame (M)", "sprites", "fragments", 1e-6, "")
    row("empty window, frame ms", "blank", "frame-ms", 1, "")
    row("empty window, first frame ms", "blank", "first-ms", 1, "")
    row("empty window, peak MiB", "blank", "peak-kb", 1 / 1024, "")
}' "$results"
