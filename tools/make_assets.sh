#!/usr/bin/env bash
# Generates every picture, sound, charset, theme and font of the game into
# OUTDIR (the build's assets folder), in parallel, and checks the result
# against assets/manifest.txt. Called by the build; safe to run by hand.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 OUTDIR [--only JOB ...]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
out=$1
shift

# Debian's python3-cairo belongs to Debian's python, which may not be the
# first python3 on PATH (pyenv and friends).
python=""
for p in /usr/bin/python3 python3; do
  if command -v "$p" >/dev/null 2>&1 && "$p" -c 'import cairo, numpy, fontTools' 2>/dev/null; then
    python=$p
    break
  fi
done
if [ -z "$python" ]; then
  echo "assets: no python3 with cairo, numpy and fontTools; run tools/setup.sh" >&2
  exit 1
fi
jobs=$(nproc 2>/dev/null || echo 2)
# no __pycache__ in the source tree
export PYTHONDONTWRITEBYTECODE=1
exec "$python" "$here/assetgen/main.py" "$out" --jobs "$jobs" "$@"
