#!/usr/bin/env bash
# pkg_config_consumer.sh BUILD_DIR SOURCE_DIR CXX VERSION WORK_DIR
# Installs BUILD_DIR into a prefix under WORK_DIR, checks the velkarn-toolkit.pc and
# velkarn-toolkit-virtual.pc found there (valid, of this VERSION, pointing into that prefix, each
# naming its own back end's archive and not the other's), builds examples/menu_demo and a program
# that sets no C++ standard with plain CXX and nothing but the flags of
# `pkg-config --static --cflags --libs velkarn-toolkit`, checks that each, run without a
# terminal, fails with a one-line reason, and builds and runs examples/notes' tests with those of
# velkarn-toolkit-virtual (and GoogleTest's).
set -euo pipefail
build_dir=$1 source_dir=$2 cxx=$3 version=$4 work_dir=$5

rm -rf "$work_dir"
mkdir -p "$work_dir"
prefix=$work_dir/prefix

fail() {
  echo "$*" >&2
  exit 1
}
# shellcheck source=tests/install/refuses_without_terminal.sh
source "$(dirname "$0")/refuses_without_terminal.sh"

if ! cmake --install "$build_dir" --prefix "$prefix" >"$work_dir/install.log" 2>&1; then
  cat "$work_dir/install.log" >&2
  fail "cmake --install failed"
fi

for module in velkarn-toolkit velkarn-toolkit-virtual; do
  mapfile -t pc_files < <(find "$prefix" -name "$module.pc")
  [[ ${#pc_files[@]} -eq 1 ]] || fail "expected one $module.pc under $prefix, found ${#pc_files[@]}"
  pc_dir=$(dirname "${pc_files[0]}")
  [[ $pc_dir == "$prefix"/lib*/pkgconfig ]] || fail "$module.pc is not in <libdir>/pkgconfig: $pc_dir"
done

# Only the prefix's own files and the system's (ncursesw, GoogleTest) are seen.
export PKG_CONFIG_PATH=$pc_dir
libdir=$(pkg-config --variable=libdir velkarn-toolkit)
named=()
for module in velkarn-toolkit velkarn-toolkit-virtual; do
  pkg-config --validate "$module" || fail "pkg-config does not accept $module.pc"
  found_version=$(pkg-config --modversion "$module")
  [[ $found_version == "$version" ]] || fail "$module.pc has version $found_version, not $version"
  [[ $(pkg-config --variable=prefix "$module") == "$prefix" ]] ||
    fail "$module.pc names prefix $(pkg-config --variable=prefix "$module"), not $prefix"
  cflags=$(pkg-config --cflags "$module")
  [[ " $cflags " == *" -I$prefix/include "* ]] || fail "no -I$prefix/include in: $cflags"
  # Every archive the libs name is installed; a module names its own back end only.
  libs=$(pkg-config --static --libs "$module")
  for flag in $libs; do
    if [[ $flag == -lvelkarn_* ]]; then
      named+=("lib${flag#-l}.a")
      [[ -f $libdir/lib${flag#-l}.a ]] || fail "$flag names no archive in $libdir"
    fi
  done
  case $module in
    velkarn-toolkit) own=-lvelkarn_platform_terminal other=-lvelkarn_platform_virtual ;;
    *) own=-lvelkarn_platform_virtual other=-lvelkarn_platform_terminal ;;
  esac
  [[ " $libs " == *" $own "* ]] || fail "$module does not name $own: $libs"
  [[ " $libs " != *" $other "* ]] || fail "$module names the other back end, $other: $libs"
done
# Every installed archive is named by one of the two.
for archive in "$libdir"/*.a; do
  [[ " ${named[*]} " == *" $(basename "$archive") "* ]] || fail "$archive is named by neither module"
done

cflags=$(pkg-config --cflags velkarn-toolkit)
libs=$(pkg-config --static --libs velkarn-toolkit)
binary=$work_dir/menu_demo
# The example's help header (and help file) come from the installed helpbuild.
"$prefix/bin/helpbuild" -o "$work_dir/velkarn.hlp" --header "$work_dir/menu_demo_help.h" \
  "$source_dir/examples/menu_demo/menu_demo_help.txt" >"$work_dir/helpbuild.log" 2>&1 ||
  { cat "$work_dir/helpbuild.log" >&2; fail "helpbuild did not write the example's help"; }
# No -std of its own: the module's flags name the standard the headers need.
# shellcheck disable=SC2086  # the flags are words by design
if ! "$cxx" -Wall -Wextra -Werror $cflags -I"$work_dir" \
     "$source_dir/examples/menu_demo/main.cpp" -o "$binary" $libs >"$work_dir/build.log" 2>&1; then
  echo "$cxx $cflags main.cpp $libs" >&2
  cat "$work_dir/build.log" >&2
  fail "the example does not build with the pkg-config flags"
fi

refuses_without_terminal "$work_dir" menu_demo "$binary"
echo "built with: $cflags ... $libs"

# examples/notes' tests with the virtual back end's module and GoogleTest's, again with no -std
# of their own, run in one process.
notes_test=$work_dir/notes_test
virtual_flags=$(pkg-config --cflags --libs velkarn-toolkit-virtual gtest_main)
# shellcheck disable=SC2086  # the flags are words by design
if ! "$cxx" -Wall -Wextra -Werror -I"$source_dir/examples/notes" \
     "$source_dir/examples/notes/notes.cpp" "$source_dir/examples/notes/notes_test.cpp" \
     -o "$notes_test" $virtual_flags >"$work_dir/notes_build.log" 2>&1; then
  echo "$cxx notes.cpp notes_test.cpp $virtual_flags" >&2
  cat "$work_dir/notes_build.log" >&2
  fail "the notes tests do not build with the flags of velkarn-toolkit-virtual"
fi
"$notes_test" >"$work_dir/notes_test.log" 2>&1 ||
  { cat "$work_dir/notes_test.log" >&2; fail "the notes tests built with pkg-config failed"; }
echo "notes tests built with: $virtual_flags; they passed"
