# Sourced by the install tests: runs PROGRAM [ARGUMENT...] without a terminal, where it must fail
# with one line of reason that starts with NAME and a colon; anything else ends the test. The
# program's output goes to stdout.txt and stderr.txt in $work_dir, where the reason stays.
#
#   fails_without_terminal NAME PROGRAM [ARGUMENT...]
fails_without_terminal() {
  local name=$1 program=$2
  shift 2
  local out=${work_dir:?} status=0
  "$program" "$@" </dev/null >"$out/stdout.txt" 2>"$out/stderr.txt" || status=$?
  if [[ $status -eq 0 || $(wc -l <"$out/stderr.txt") -ne 1 ]] ||
     ! grep -q "^$name: ." "$out/stderr.txt"; then
    echo "expected $(basename "$program") without a terminal to fail with one line of reason, got $status:" >&2
    cat "$out/stderr.txt" >&2
    exit 1
  fi
  echo "$(basename "$program") exited $status: $(cat "$out/stderr.txt")"
}
