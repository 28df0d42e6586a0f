# Sourced by the install tests: runs a consumer's program without a terminal (standard input
# from /dev/null), which must fail with one line of reason on standard error, "NAME: ...";
# anything else ends the test.
#
#   refuses_without_terminal WORK_DIR NAME PROGRAM [ARGUMENT...]
#
# The reason is left in WORK_DIR/stderr.txt.
refuses_without_terminal() {
  local work_dir=$1 name=$2
  shift 2
  local status=0
  "$@" </dev/null >"$work_dir/stdout.txt" 2>"$work_dir/stderr.txt" || status=$?
  if [[ $status -eq 0 || $(wc -l <"$work_dir/stderr.txt") -ne 1 ]] ||
     ! grep -q "^$name: ." "$work_dir/stderr.txt"; then
    echo "expected $1 without a terminal to fail with one line of reason, got $status:" >&2
    cat "$work_dir/stderr.txt" >&2
    exit 1
  fi
  echo "$name exited $status: $(cat "$work_dir/stderr.txt")"
}
