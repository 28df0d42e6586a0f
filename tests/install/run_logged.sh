# Sourced by the install tests: runs a command with its output in a log, shown only when the
# command fails, which ends the test.
run_logged() {
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    echo "failed: $*" >&2
    cat "$log" >&2
    exit 1
  fi
}
