#!/usr/bin/env bash
# cross_help_file.sh SOURCE_DIR CXX HELP_FILE WORK_DIR
# Configures SOURCE_DIR as a cross build (a system named by hand, so that its programs count as
# the target's) and builds the installed help file alone, twice: with the helpbuild the tree makes
# for the build machine, and with one named by VELKARN_HOST_HELPBUILD. Each time the file must be
# HELP_FILE (the native build's) and the cross tree's own helpbuild must not have been built,
# let alone run.
set -euo pipefail
source_dir=$1 cxx=$2 help_file=$3 work_dir=$4

rm -rf "$work_dir"
mkdir -p "$work_dir"

# shellcheck source=tests/install/run_logged.sh
source "$(dirname "$0")/run_logged.sh"

# Builds the help file in a cross tree at $1 with the extra configure arguments after it.
build_cross_help() {
  local tree=$1
  shift
  run_logged "$tree.configure.log" cmake -S "$source_dir" -B "$tree" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_SYSTEM_NAME=Linux \
    -DCMAKE_CXX_COMPILER="$cxx" -DVELKARN_BUILD_MACHINE_CXX="$cxx" "$@"
  grep -q 'set(CMAKE_CROSSCOMPILING "TRUE")' "$tree"/CMakeFiles/*/CMakeSystem.cmake ||
    { echo "$tree is not configured as a cross build" >&2; exit 1; }
  run_logged "$tree.build.log" cmake --build "$tree" --target installed_help
  if [[ -e $tree/helpbuild/helpbuild ]]; then
    echo "the cross build of the help file built the target's helpbuild" >&2
    exit 1
  fi
  if ! cmp "$tree/shell/installed_help/velkarn.hlp" "$help_file"; then
    echo "the cross build's velkarn.hlp is not the native build's" >&2
    exit 1
  fi
}

build_cross_help "$work_dir/own"
own_helpbuild=$work_dir/own/host_helpbuild/helpbuild/helpbuild
[[ -x $own_helpbuild ]] || { echo "no build machine's helpbuild at $own_helpbuild" >&2; exit 1; }
# A helpbuild given by name is used as it is: nothing of the tree's own is built.
build_cross_help "$work_dir/named" -DVELKARN_HOST_HELPBUILD="$own_helpbuild"
if [[ -e $work_dir/named/host_helpbuild ]]; then
  echo "with VELKARN_HOST_HELPBUILD given, the cross build still built a helpbuild of its own" >&2
  exit 1
fi
echo "the cross build wrote the native build's velkarn.hlp with the build machine's helpbuild"
