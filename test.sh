#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFUZZING=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build/fuzz
ctest --test-dir build/fuzz -L fuzz --output-on-failure -j "$(nproc)"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"
