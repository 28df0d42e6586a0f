#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers and runs the whole test suite,
# after the fuzz targets (clang++, 20 s each) and the program scenarios under valgrind memcheck.
# Each tree is a workflow of CMakePresets.json (configure, build, test): a workflow runs one
# configure preset, so the three trees are three workflows. Arguments go to the last ctest run
# (e.g. ./test.sh -R Menu), which then runs the test tree's steps one by one.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
# ctest runs as many tests at once as there are cores; a preset cannot name their number.
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset fuzz
cmake --workflow --preset memcheck
if [[ $# -eq 0 ]]; then
  cmake --workflow --preset test
else
  cmake --preset test >/dev/null
  cmake --build --preset test
  ctest --preset test "$@"
fi
scripts/web_test.sh
