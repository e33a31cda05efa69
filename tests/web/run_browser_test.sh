#!/usr/bin/env bash
# The browser test as CTest runs it: run_browser_test.sh DIST OUTDIR.
# Installs playwright-core from the lock file when it is missing. When the
# web build has not been made it skips (exit 77), unless KORVELLA_WEB_REQUIRED
# is set (make test sets it, having made the build): then it fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dist=$1
out=$2
if [ ! -f "$dist/index.html" ]; then
  echo "no web build in $dist: 'make web-build' makes it (make test does)"
  [ -n "${KORVELLA_WEB_REQUIRED:-}" ] && exit 1
  exit 77
fi
# npm ci again whenever the lock file changed since the last install.
if ! cmp -s "$here/package-lock.json" "$here/node_modules/.installed-lock.json"; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$here/package-lock.json" "$here/node_modules/.installed-lock.json"
fi
exec node "$here/browser_test.js" "$dist" "$out"
