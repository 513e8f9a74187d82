#!/usr/bin/env bash
# Lighthouse's accessibility, best-practices and SEO audits of the browser build, offline against
# the local server (tests/web/lighthouse/audit.mjs). Not in make test: it takes about a minute.
# Builds the page first (make web) and installs Lighthouse's pinned version when it is missing.
#   scripts/lighthouse-web.sh [--json FILE]
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/index.html ] || make --no-print-directory web
dir=tests/web/lighthouse
if [ ! -d "$dir/node_modules/lighthouse" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules" ]; then
  npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error
fi
node "$dir/audit.mjs" --page build/web "$@"
