#!/usr/bin/env bash
# man_lint.sh PAGE...
# Formats each manual page as man(1) shows it, with groff's warnings on, and fails on any
# warning or error; checks that the page's .TH names the file (name and section) and that its
# NAME section gives a whatis entry.
set -euo pipefail

status=0
for page in "$@"; do
  file_name=$(basename "$page")
  # The warnings man-db's own checks use: every groff warning, in a UTF-8 locale, at 80 columns.
  if ! warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
                  man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
     [[ -n $warnings ]]; then
    echo "$file_name: formatting warns or fails:" >&2
    echo "$warnings" >&2
    status=1
  fi

  read -r _ title section _ < <(grep -m1 '^\.TH ' "$page") || true
  expected_title=${file_name%.*} expected_section=${file_name##*.}
  if [[ $title != "${expected_title^^}" || $section != "$expected_section" ]]; then
    echo "$file_name: .TH says '$title $section', not '${expected_title^^} $expected_section'" >&2
    status=1
  fi

  if ! whatis=$(lexgrog "$page" 2>&1) || [[ $whatis != *"\"$expected_title - "?*'"' ]]; then
    echo "$file_name: no whatis entry for $expected_title: $whatis" >&2
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "checked: $*"
exit "$status"
