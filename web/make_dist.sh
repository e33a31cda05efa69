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
cp "$build/korvella.js" "$build/korvella.wasm" "$build/korvella.data" "$dist/"
cp "$web/index.html" "$web/manifest.webmanifest" "$dist/"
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
total=0
total_gz=0
for f in korvella.wasm korvella.js korvella.data; do
  size=$(wc -c < "$f")
  gz=$(gzip -9 -c "$f" | wc -c)
  total=$((total + size))
  total_gz=$((total_gz + gz))
  printf '  %-14s %9d bytes, %9d gzipped\n' "$f" "$size" "$gz"
done
printf '  %-14s %9d bytes, %9d gzipped\n' "shipped" "$total" "$total_gz"
