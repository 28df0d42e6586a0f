#!/usr/bin/env bash
# tutorial_consumer.sh BUILD_DIR SOURCE_DIR CXX WORK_DIR
# Installs BUILD_DIR into a prefix under WORK_DIR and builds every step of the tutorial
# (docs/tutorial/step*) against it with the commands docs/tutorial.md gives, each in a build
# directory of its own; checks that each step's program, run without a terminal, fails with a
# one-line reason, and runs the last step's tests through its ctest.
set -euo pipefail
build_dir=$1 source_dir=$2 cxx=$3 work_dir=$4

rm -rf "$work_dir"
mkdir -p "$work_dir"
prefix=$work_dir/prefix

# shellcheck source=tests/install/run_logged.sh
source "$(dirname "$0")/run_logged.sh"
# shellcheck source=tests/install/refuses_without_terminal.sh
source "$(dirname "$0")/refuses_without_terminal.sh"

run_logged "$work_dir/install.log" cmake --install "$build_dir" --prefix "$prefix"
steps=0
for step_dir in "$source_dir"/docs/tutorial/step*/; do
  step=$(basename "$step_dir")
  number=${step#step}
  number=${number%%_*}
  consumer=$work_dir/$step
  run_logged "$work_dir/$step.configure.log" \
    cmake -S "$step_dir" -B "$consumer" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_PREFIX_PATH="$prefix"
  run_logged "$work_dir/$step.build.log" cmake --build "$consumer"
  program=$consumer/people$number
  if [[ ! -x $program ]]; then
    echo "$step built no program people$number" >&2
    exit 1
  fi
  refuses_without_terminal "$work_dir" people "$program"
  steps=$((steps + 1))
done
if [[ $steps -eq 0 ]]; then
  echo "no tutorial steps under $source_dir/docs/tutorial" >&2
  exit 1
fi
# The last step is the program's tests: they run on the virtual back end, the help file beside
# them written by the installed helpbuild.
run_logged "$work_dir/ctest.log" ctest --test-dir "$consumer" --no-tests=error --output-on-failure
echo "the tutorial's $steps steps built against the install; $(basename "$consumer")'s tests passed"
