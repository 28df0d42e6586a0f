#!/usr/bin/env bash
# notes_consumer.sh BUILD_DIR SOURCE_DIR CXX WORK_DIR
# Installs BUILD_DIR into a prefix under WORK_DIR, builds examples/notes and its GoogleTest tests
# against it as an outside project would, runs the tests on the virtual back end (through the
# example's own ctest, one process a test, and then the test program by hand, all in one
# process), and checks that README.md shows the test file as it stands.
set -euo pipefail
build_dir=$1 source_dir=$2 cxx=$3 work_dir=$4

rm -rf "$work_dir"
mkdir -p "$work_dir"
prefix=$work_dir/prefix
consumer=$work_dir/notes

# shellcheck source=tests/install/run_logged.sh
source "$(dirname "$0")/run_logged.sh"

run_logged "$work_dir/install.log" cmake --install "$build_dir" --prefix "$prefix"
run_logged "$work_dir/configure.log" \
  cmake -S "$source_dir/examples/notes" -B "$consumer" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix"
run_logged "$work_dir/build.log" cmake --build "$consumer"
run_logged "$work_dir/ctest.log" ctest --test-dir "$consumer" --no-tests=error --output-on-failure
run_logged "$work_dir/one_process.log" "$consumer/notes_test"

# The README's test is the example's file, whole: one of its ```cpp blocks is that file.
test_file=$source_dir/examples/notes/notes_test.cpp
blocks=$work_dir/readme_blocks
mkdir -p "$blocks"
awk -v dir="$blocks" '
  /^```cpp$/ { n++; out = dir "/" n ".cpp"; printf "" >out; next }
  /^```$/ && out != "" { close(out); out = ""; next }
  out != "" { print >out }
' "$source_dir/README.md"
for block in "$blocks"/*.cpp; do
  if cmp -s "$block" "$test_file"; then
    echo "notes built against the install; its tests passed; README.md shows $test_file"
    exit 0
  fi
done
echo "README.md shows no block that is $test_file as it stands" >&2
exit 1
