#!/usr/bin/env bash
# Builds demoshell for the browser (build/web) and drives its page in headless chromium, screen
# by screen against the native program's screens for the same keys (tests/web/page_test.mjs), then
# its input: focus, touch, paste, the wheel, Ctrl+C and sound (tests/web/input_test.mjs).
# Needs the native test build (build/test) for web_screen_dump and demoshell; ./test.sh runs
# this last.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten finds its node modules (acorn) where Debian's node would look by itself;
# puppeteer-core drives Debian's chromium and downloads no browser.
export NODE_PATH=/usr/share/nodejs PUPPETEER_SKIP_DOWNLOAD=1
cmake --workflow --preset web
cmake --build --preset test --target web_screen_dump demoshell
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/page_test.mjs build/web/site build/test/tests/web/web_screen_dump web/samples "$@"
node tests/web/input_test.mjs build/web/site build/test/tests/web/web_screen_dump web/samples \
  build/test/shell/demoshell build/web/probe
