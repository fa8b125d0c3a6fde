# How an end-to-end test tells its outcome, shared by the X11 and the Wayland tests: a failed
# check ends it, a passed one is said, and one that cannot run here is counted as skipped.
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }
# A test that cannot run here (a host, compositor or tool missing, not root) ends with status
# 77, which CTest counts as skipped, not as passed.
skip() { echo "skipped: $*"; exit 77; }
# A part of a test that cannot run here (a tool it needs is missing) is left out while the
# rest runs; end_test then ends the test as skipped, naming what was left out.
LEFT_OUT=()
leave_out() { echo "left out: $*"; LEFT_OUT+=("$*"); }
end_test() {
  [ ${#LEFT_OUT[@]} -eq 0 ] && exit 0
  local parts
  parts=$(printf '%s; ' "${LEFT_OUT[@]}")
  skip "the other checks passed; left out: ${parts%; }"
}
