#!/usr/bin/env bash
# Builds the programs (installing what is missing) and starts the demonstration.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
# The program starts in a directory of its own, where helpbuild has written the help file.
mkdir -p build/release/run
cd build/release/run
[ -f velkarn.hlp ] || ../helpbuild/helpbuild </dev/null >/dev/null
exec ../shell/demoshell
