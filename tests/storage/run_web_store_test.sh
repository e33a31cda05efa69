#!/usr/bin/env bash
# The browser's save store as CTest runs it: run_web_store_test.sh STORE_JS [DIST].
# Uses the browser test's playwright-core (tests/web), installing it from its
# lock file when missing; skips (exit 77) without chromium, unless
# KORVELLA_WEB_REQUIRED is set.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web="$here/../web"
if ! command -v chromium >/dev/null 2>&1 && ! command -v chromium-browser >/dev/null 2>&1; then
  echo "no chromium here"
  [ -n "${KORVELLA_WEB_REQUIRED:-}" ] && exit 1
  exit 77
fi
if ! cmp -s "$web/package-lock.json" "$web/node_modules/.installed-lock.json"; then
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web/package-lock.json" "$web/node_modules/.installed-lock.json"
fi
exec node "$here/web_store_test.js" "$@"
