#!/usr/bin/env bash
# Lays out the project's C++ sources as .clang-format says, or with --check only reports the files
# that differ from it and fails (clang-format --dry-run --Werror); the test suite runs the check.
#
#   scripts/format.sh [--check] [FILE...]
#
# Without FILEs: every .cpp and .h that git tracks in the project's source folders (every one
# found there when the tree is no git checkout). CLANG_FORMAT names another clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
if [[ ${1-} == --check ]]; then
  mode=(--dry-run --Werror)
  shift
fi
folders=(platform toolkit shell helpbuild web tests bench examples docs/reference)
files=("$@")
if [[ ${#files[@]} -eq 0 ]]; then
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}")
  else
    mapfile -t files < <(find "${folders[@]}" -path tests/web/node_modules -prune -o \
                              \( -name '*.cpp' -o -name '*.h' \) -print | sort)
  fi
fi
exec "${CLANG_FORMAT:-clang-format}" "${mode[@]}" "${files[@]}"
