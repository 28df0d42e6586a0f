#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers and runs the whole test suite,
# after the fuzz targets (clang++, 20 s each) and the program scenarios under valgrind memcheck.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELKARN_FUZZING=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build/fuzz
ctest --test-dir build/fuzz -L fuzz --output-on-failure -j "$(nproc)"
cmake -S . -B build/memcheck -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/memcheck --target shell_tests
ctest --test-dir build/memcheck -L memcheck --output-on-failure
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELKARN_SANITIZE=ON >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"
scripts/web_test.sh
