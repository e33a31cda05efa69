#!/usr/bin/env bash
# The web download's sounds in the browser as CTest runs them:
#   run_web_sounds_test.sh DIST ASSETS
# Uses the browser test's playwright-core (tests/web), installing it from its
# lock file when missing. Skips (exit 77) without the web build or chromium,
# unless KORVELLA_WEB_REQUIRED is set (make test sets it): then it fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web="$here/../web"
dist=$1
if [ ! -f "$dist/rest-2x.data" ]; then
  echo "no web build in $dist: 'make web-build' makes it (make test does)"
  [ -n "${KORVELLA_WEB_REQUIRED:-}" ] && exit 1
  exit 77
fi
if ! command -v chromium >/dev/null 2>&1 && ! command -v chromium-browser >/dev/null 2>&1; then
  echo "no chromium here"
  [ -n "${KORVELLA_WEB_REQUIRED:-}" ] && exit 1
  exit 77
fi
if ! cmp -s "$web/package-lock.json" "$web/node_modules/.installed-lock.json"; then
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web/package-lock.json" "$web/node_modules/.installed-lock.json"
fi
NODE_PATH="$web/node_modules" exec node "$here/web_sounds_test.js" "$@"
