#!/usr/bin/env bash
# Builds the game for the browser and plays it in headless Chromium: the local server's own test,
# then the garage test (scripts/deps.sh test installs node, npm and chromium). Flags go to the
# garage test (--keep-pictures DIR keeps its canvas pictures).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web.sh --build
# puppeteer-core exactly as the lock names it; it drives Debian's chromium and downloads no browser.
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error)
node --test tests/browser/server.test.mjs
node tests/browser/garage.test.mjs "$@"
