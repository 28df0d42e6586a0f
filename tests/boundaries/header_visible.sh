#!/usr/bin/env bash
# header_visible.sh CXX INCLUDE_DIRS HEADER seen|unseen
# Compiles a file that includes HEADER with the include directories a target's sources get
# (INCLUDE_DIRS, separated by ":"), and checks that the header is found (seen) or that the
# compile fails because it is not found (unseen).
set -euo pipefail
cxx=$1 include_dirs=$2 header=$3 expected=$4

flags=()
IFS=: read -ra dirs <<<"$include_dirs"
for dir in "${dirs[@]}"; do
  [[ -n $dir ]] && flags+=("-I$dir")
done

status=0
errors=$(printf '#include "%s"\n' "$header" |
         "$cxx" -std=c++20 -fsyntax-only "${flags[@]}" -x c++ - 2>&1) || status=$?

case $expected in
  seen)
    if [[ $status -ne 0 ]]; then
      echo "$header should be seen, but the compile failed:" >&2
      echo "$errors" >&2
      exit 1
    fi
    ;;
  unseen)
    if [[ $status -eq 0 ]]; then
      echo "$header should be hidden, but it was found" >&2
      exit 1
    fi
    if ! grep -qF -e "$header: No such file" -e "'$header' file not found" <<<"$errors"; then
      echo "$header: the compile failed for another reason than a missing header:" >&2
      echo "$errors" >&2
      exit 1
    fi
    ;;
  *)
    echo "expected 'seen' or 'unseen', not '$expected'" >&2
    exit 2
    ;;
esac
