#!/usr/bin/env bash
# Builds demoshell for the browser (build/web) and drives its page in headless chromium, screen
# by screen against the native program's screens for the same keys (tests/web/page_test.mjs), then
# its input: focus, touch, paste, the wheel, Ctrl+C and sound (tests/web/input_test.mjs). Then how
# the page draws and fits its screen, for screen readers too, and loads (tests/web/render_test.mjs),
# and the web build under a folder whose package.json makes .js files ES modules. Needs the native
# test build (build/test) for web_screen_dump and demoshell; ./test.sh runs this last.
#
#   scripts/web_test.sh [SCREENSHOT.png [PHONE-SCREENSHOT.png]]
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten finds its node modules (acorn) where Debian's node would look by itself;
# puppeteer-core drives Debian's chromium and downloads no browser.
export NODE_PATH=/usr/share/nodejs PUPPETEER_SKIP_DOWNLOAD=1
cmake --workflow --preset web
cmake --build --preset test --target web_screen_dump demoshell
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/page_test.mjs build/web/site build/test/tests/web/web_screen_dump web/samples ${1:+"$1"}
node tests/web/input_test.mjs build/web/site build/test/tests/web/web_screen_dump web/samples \
  build/test/shell/demoshell build/web/probe
node tests/web/render_test.mjs build/web/site ${2:+"$2"}

# helpbuild.js, run by node at build time, must not be taken for an ES module.
module_parent=$(mktemp -d)
trap 'rm -rf "$module_parent"' EXIT
echo '{"type": "module"}' > "$module_parent/package.json"
if ! { cmake --preset web -B "$module_parent/build" && cmake --build "$module_parent/build" --target demo_files --parallel 8; } \
     > "$module_parent/build.log" 2>&1; then
  cat "$module_parent/build.log"
  echo "the web build fails under a folder whose package.json says \"type\": \"module\"" >&2
  exit 1
fi
test -s "$module_parent/build/web/demo/velkarn.hlp"
echo "web build under a \"type\": \"module\" folder: velkarn.hlp written"
