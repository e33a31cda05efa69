#!/usr/bin/env bash
# The asset generator makes the same bytes twice: two generations from the
# same sources, into different folders, one job against one per core and
# with different string hash seeds, write identical files.
#   same_bytes.sh OUTDIR
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
rm -rf "$out"
mkdir -p "$out"
PYTHONHASHSEED=1 bash "$repo/tools/make_assets.sh" "$out/first" --jobs 1 >/dev/null
PYTHONHASHSEED=2 bash "$repo/tools/make_assets.sh" "$out/second" >/dev/null
if ! diff -rq "$out/first" "$out/second"; then
  echo "the asset generator wrote different bytes from the same sources"
  exit 1
fi
echo "$(find "$out/first" -type f | wc -l) files the same twice"
rm -rf "$out"
