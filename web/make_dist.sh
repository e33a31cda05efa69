#!/usr/bin/env bash
# Puts together what a static web server needs to serve the game:
#   make_dist.sh BUILD_DIR DIST_DIR
# the page, the compiled game and its packed assets, the manifest with icons
# drawn from web/icon.svg, and the service worker with the build's file list
# and a cache name made from the files' contents.
set -euo pipefail
web=$(cd "$(dirname "$0")" && pwd)
build=$1
dist=$2

rm -rf "$dist"
mkdir -p "$dist"
cp "$build/korvella.js" "$build/korvella.wasm" "$build/packages/"*.data "$dist/"
cp "$web/index.html" "$web/page.js" "$web/page.css" "$web/manifest.webmanifest" "$dist/"
for size in 180 192 512; do
  rsvg-convert -w "$size" -h "$size" "$web/icon.svg" -o "$dist/icon-$size.png"
done

cd "$dist"
files=$(ls | sort)
version=$(cat $files | sha256sum | cut -c1-16)
list="['./'"
for f in $files; do list="$list, '$f'"; done
list="$list]"
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|$list|" "$web/sw.js" > sw.js
echo "web build: $dist (cache korvella-$version)"
# What a screen downloads: the game and the two packages of its picture set.
declare -A gz
for f in korvella.wasm korvella.js *.data; do
  size=$(wc -c < "$f")
  gz[$f]=$(gzip -9 -c "$f" | wc -c)
  printf '  %-14s %9d bytes, %9d gzipped\n' "$f" "$size" "${gz[$f]}"
done
for set in 1x 2x; do
  total=$((gz[korvella.wasm] + gz[korvella.js] + gz[start-$set.data] + gz[rest-$set.data]))
  printf '  %-14s %9s        %9d gzipped (the game, start-%s.data and rest-%s.data)\n' \
    "at $set" "" "$total" "$set" "$set"
done
