#!/usr/bin/env bash
# Puts together what a static web server needs to serve the game:
#   make_dist.sh BUILD_DIR DIST_DIR
# the page, the compiled game and its packed assets, the manifest with icons
# drawn from web/icon.svg, and the service worker with the build's file list
# and a cache name made from the files' contents; beside each file that
# compresses, its brotli twin (NAME.br) for a server to send as it is.
set -euo pipefail
web=$(cd "$(dirname "$0")" && pwd)
build=$1
dist=$2

rm -rf "$dist"
mkdir -p "$dist"
cp "$build/korvella.js" "$build/korvella.wasm" "$build/packages/"*.data "$dist/"
cp "$web/index.html" "$web/page.js" "$web/manifest.webmanifest" "$web/icon.svg" "$dist/"
for size in 180 192 512; do
  rsvg-convert -w "$size" -h "$size" "$web/icon.svg" -o "$dist/icon-$size.png"
  # To a palette, where that looks the same and is smaller.
  if command -v pngquant >/dev/null; then
    pngquant --quality=90-100 --strip --skip-if-larger --force --output "$dist/icon-$size.png" \
      -- "$dist/icon-$size.png" 2>/dev/null || true
  fi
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

# The brotli twins, at the strongest setting: that takes seconds for the
# largest package, so each is kept in the build folder under its contents'
# digest and made again only when they change.
cache="$build/compressed"
mkdir -p "$cache"
node - "$cache" $(ls | grep -Ev '\.(png|br)$') <<'EOF'
const crypto = require('crypto');
const fs = require('fs');
const zlib = require('zlib');
const [cache, ...files] = process.argv.slice(2);
const strongest = (length) => ({ params: {
  [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
  [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
  [zlib.constants.BROTLI_PARAM_SIZE_HINT]: length,
} });
// Side by side: the compressions run on the runtime's worker threads.
Promise.all(files.map(async (file) => {
  const body = fs.readFileSync(file);
  const kept = `${cache}/${crypto.createHash('sha256').update(body).digest('hex')}.br`;
  if (!fs.existsSync(kept)) {
    const packed = await new Promise((resolve, reject) =>
      zlib.brotliCompress(body, strongest(body.length), (e, out) => (e ? reject(e) : resolve(out))));
    fs.writeFileSync(`${kept}.part`, packed);
    fs.renameSync(`${kept}.part`, kept);
  }
  const length = fs.statSync(kept).size;
  if (length < body.length) fs.copyFileSync(kept, `${file}.br`);
  return [file, length, kept];
})).then((sizes) => {
  // Only this build's twins are kept.
  const used = new Set(sizes.map(([, , kept]) => kept));
  for (const name of fs.readdirSync(cache))
    if (!used.has(`${cache}/${name}`)) fs.rmSync(`${cache}/${name}`, { force: true });
  for (const [file, length] of sizes)
    if (/^(korvella\.(wasm|js)|.*\.data)$/.test(file))
      console.log(`  ${file.padEnd(14)} ${String(length).padStart(9)} bytes in brotli`);
}, (error) => {
  console.error(`make_dist.sh: ${error.message}`);
  process.exit(1);
});
EOF
