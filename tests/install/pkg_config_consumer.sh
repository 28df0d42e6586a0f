#!/usr/bin/env bash
# pkg_config_consumer.sh BUILD_DIR SOURCE_DIR CXX VERSION WORK_DIR
# Installs BUILD_DIR into a prefix under WORK_DIR, checks the velkarn-toolkit.pc found there
# (valid, of this VERSION, pointing into that prefix), builds examples/menu_demo with plain CXX
# and nothing but `pkg-config --cflags --libs velkarn-toolkit`, and checks that the example,
# run without a terminal, fails with a one-line reason.
set -euo pipefail
build_dir=$1 source_dir=$2 cxx=$3 version=$4 work_dir=$5

rm -rf "$work_dir"
mkdir -p "$work_dir"
prefix=$work_dir/prefix

fail() {
  echo "$*" >&2
  exit 1
}

if ! cmake --install "$build_dir" --prefix "$prefix" >"$work_dir/install.log" 2>&1; then
  cat "$work_dir/install.log" >&2
  fail "cmake --install failed"
fi

mapfile -t pc_files < <(find "$prefix" -name velkarn-toolkit.pc)
[[ ${#pc_files[@]} -eq 1 ]] || fail "expected one velkarn-toolkit.pc under $prefix, found ${#pc_files[@]}"
pc_dir=$(dirname "${pc_files[0]}")
[[ $pc_dir == "$prefix"/lib*/pkgconfig ]] || fail "velkarn-toolkit.pc is not in <libdir>/pkgconfig: $pc_dir"

# Only the prefix's own file and the system's (ncursesw) are seen.
export PKG_CONFIG_PATH=$pc_dir
pkg-config --validate velkarn-toolkit || fail "pkg-config does not accept velkarn-toolkit.pc"
found_version=$(pkg-config --modversion velkarn-toolkit)
[[ $found_version == "$version" ]] || fail "velkarn-toolkit.pc has version $found_version, not $version"
[[ $(pkg-config --variable=prefix velkarn-toolkit) == "$prefix" ]] ||
  fail "velkarn-toolkit.pc names prefix $(pkg-config --variable=prefix velkarn-toolkit), not $prefix"

cflags=$(pkg-config --cflags velkarn-toolkit)
libs=$(pkg-config --libs velkarn-toolkit)
[[ " $cflags " == *" -I$prefix/include "* ]] || fail "no -I$prefix/include in: $cflags"
# Every archive the libs name is installed, and every installed archive is named.
libdir=$(pkg-config --variable=libdir velkarn-toolkit)
named=()
for flag in $libs; do
  if [[ $flag == -lvelkarn_* ]]; then
    named+=("lib${flag#-l}.a")
    [[ -f $libdir/lib${flag#-l}.a ]] || fail "$flag names no archive in $libdir"
  fi
done
for archive in "$libdir"/*.a; do
  [[ " ${named[*]} " == *" $(basename "$archive") "* ]] || fail "$archive is not in: $libs"
done

binary=$work_dir/menu_demo
# The example's help header (and help file) come from the installed helpbuild.
"$prefix/bin/helpbuild" -o "$work_dir/velkarn.hlp" --header "$work_dir/menu_demo_help.h" \
  "$source_dir/examples/menu_demo/menu_demo_help.txt" >"$work_dir/helpbuild.log" 2>&1 ||
  { cat "$work_dir/helpbuild.log" >&2; fail "helpbuild did not write the example's help"; }
# shellcheck disable=SC2086  # the flags are words by design
if ! "$cxx" -std=c++20 -Wall -Wextra -Werror $cflags -I"$work_dir" \
     "$source_dir/examples/menu_demo/main.cpp" -o "$binary" $libs >"$work_dir/build.log" 2>&1; then
  echo "$cxx -std=c++20 $cflags main.cpp $libs" >&2
  cat "$work_dir/build.log" >&2
  fail "the example does not build with the pkg-config flags"
fi

status=0
"$binary" </dev/null >"$work_dir/stdout.txt" 2>"$work_dir/stderr.txt" || status=$?
[[ $status -ne 0 ]] || fail "menu_demo without a terminal exited 0"
if [[ $(wc -l <"$work_dir/stderr.txt") -ne 1 ]] || ! grep -q '^menu_demo: .' "$work_dir/stderr.txt"; then
  cat "$work_dir/stderr.txt" >&2
  fail "expected one line of reason from menu_demo"
fi
echo "built with: $cflags ... $libs; menu_demo exited $status: $(cat "$work_dir/stderr.txt")"
