#!/usr/bin/env bash
# Tests of tools/plant-fault on a small project of its own: a "build" that copies a rules file
# (and refuses a broken one) and two tests that read the copy. Faults that the tests catch,
# that survive, that match nothing or more than one place, that break the build; the copy
# built from the checkout as it stands; the developer's tree left alone.
# Usage: test_plant_fault.sh PATH/TO/plant-fault
set -uo pipefail
TOOL=$(realpath "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/plant-fault-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
export TMPDIR=$WORK/tmp
mkdir -p "$TMPDIR"
# The tool's own defaults, whatever the run around this test chose.
unset TESTS_EXCLUDE TESTS_INCLUDE TEST_TIMEOUT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The project: src/rules.txt and src/notes.txt are built into the build folder; rules.limit
# checks limit=10 in the built rules, rules.colour colour=blue. No test reads the notes.
P=$WORK/project
mkdir -p "$P/src"
cat >"$P/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(fixture NONE)
enable_testing()
foreach(name rules notes)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}.txt
    COMMAND sh -c "! grep -q broken \"$0\" && cp \"$0\" \"$1\"" ${CMAKE_SOURCE_DIR}/src/${name}.txt
            ${CMAKE_BINARY_DIR}/${name}.txt
    DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}.txt VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${CMAKE_BINARY_DIR}/${name}.txt)
endforeach()
add_test(NAME rules.limit COMMAND sh ${CMAKE_SOURCE_DIR}/check.sh limit=10 ${CMAKE_BINARY_DIR}/rules.txt)
add_test(NAME rules.colour COMMAND sh ${CMAKE_SOURCE_DIR}/check.sh colour=blue ${CMAKE_BINARY_DIR}/rules.txt)
EOF
printf 'limit=9\ncolour=blue\nside=x\nside=x\n' >"$P/src/rules.txt"
printf 'note=hello\n' >"$P/src/notes.txt"
git -C "$P" init -q
git -C "$P" add CMakeLists.txt src
git -C "$P" -c user.name=fixture -c user.email=fixture@example.invalid commit -q -m fixture
# Uncommitted: the limit the tests expect. Untracked: the tests' script itself.
sed -i 's/^limit=9$/limit=10/' "$P/src/rules.txt"
printf 'grep -qx "$1" "$2"\n' >"$P/check.sh"
cat >"$P/faults.tsv" <<'EOF'
# Faults of the fixture's rules
src/rules.txt	s{limit=10}{limit=11}	limit one higher

src/notes.txt	s{note=hello}{note=bye}	note changed
src/rules.txt	s{colour=blue}{colour=red}	colour red
src/rules.txt	s{limit=99}{limit=100}	a limit that is not there
src/rules.txt	s{side=x}{side=y}	one side of two
src/notes.txt	s{note=hello}{note=hi}	note shortened (not observable)
src/notes.txt	s{note=hello}{broken}	notes that do not build
src/missing.txt	s{a}{b}	a file that is not there
EOF
status_before=$(git -C "$P" status --porcelain)

# run NAME ARGS...: runs the tool in the project; its output in $out, its status in $rc.
run() {
  local name=$1; shift
  out=$(cd "$P" && "$@" 2>"$WORK/$name.err")
  rc=$?
  echo "== $name (status $rc)"; echo "$out"
}
# expect_line REGEX WHAT: the output has a line matching REGEX.
expect_line() { grep -qE "$1" <<<"$out" || fail "$2: no line matching '$1' in: $out"; }

run list "$TOOL" --list faults.tsv
# Each fault's verdict, in the list's order: a survivor reported as caught fails here, and so
# does a fault judged on a build that still holds the one before (the limit, caught, is in
# another file than the note that follows: its build must put the limit back).
verdicts=$(awk '{print $1}' <<<"$out" | sed -n 1,8p | paste -sd' ')
[ "$verdicts" = "caught SURVIVED caught not not survived build not" ] ||
  fail "verdicts are '$verdicts'"
expect_line '^caught +limit one higher +\(rules\.limit\)$' "the caught fault names its test"
expect_line '^SURVIVED +note changed$' "the fault no test reads survives"
expect_line '^caught +colour red +\(rules\.colour\)$' "a fault after a survivor is caught"
expect_line '^not planted +a limit that is not there +\(matches nothing; faults\.tsv:6\)$' \
  "a substitution that matches nothing is not planted"
expect_line '^not planted +one side of two +\(matches 2 places; ' "an ambiguous substitution is not planted"
expect_line '^survived +note shortened \(not observable\)$' "a fault marked not observable survives quietly"
expect_line '^build failed +notes that do not build' "a fault that breaks the build"
expect_line '^not planted +a file that is not there +\(no such file src/missing\.txt' "a missing file"
expect_line '^8 faults: 2 caught, 1 survived, 1 not observable and survived, 3 not planted, 1 did not build$' \
  "the summary"
[ $rc = 1 ] || fail "a survivor must give status 1, got $rc"
[ "$(git -C "$P" status --porcelain)" = "$status_before" ] || fail "the developer's tree changed"
[ -z "$(ls -A "$TMPDIR")" ] || fail "the copy was left behind: $(ls -A "$TMPDIR")"

# The verdict of one fault on the command line under the tests' filters and the statuses.
#   name | environment | arguments | expected verdict | expected status
cases=(
  "caught|-|src/rules.txt|s{limit=10}{limit=12}|caught|0"
  "include|-|-R|colour|src/rules.txt|s{limit=10}{limit=12}|SURVIVED|1"
  "exclude|TESTS_EXCLUDE=limit|src/rules.txt|s{limit=10}{limit=12}|SURVIVED|1"
  "quiet|-|src/notes.txt|s{note=hello}{note=x}|n (not observable: no test reads it)|survived|0"
  "unplanted|-|src/rules.txt|s{nothing}{x}|not|3"
)
for c in "${cases[@]}"; do
  IFS='|' read -r -a f <<<"$c"
  name=${f[0]} env=${f[1]} verdict=${f[-2]} status=${f[-1]}
  args=("${f[@]:2:${#f[@]}-4}")
  if [ "$env" = - ]; then run "$name" "$TOOL" "${args[@]}"; else run "$name" env "$env" "$TOOL" "${args[@]}"; fi
  got=$(awk 'NR==1{print $1}' <<<"$out")
  [ "$got" = "$verdict" ] || fail "$name: verdict '$got', expected '$verdict'"
  [ "$rc" = "$status" ] || fail "$name: status $rc, expected $status"
done

# --check only looks at the lines: five plant, three do not.
run check "$TOOL" --check --list faults.tsv
expect_line '^5 of 8 plant$' "--check counts the lines that plant"
[ $rc = 3 ] || fail "--check with lines that do not plant must give status 3, got $rc"

# --keep leaves the copy, with the checkout's uncommitted change in it and the fault taken out.
run keep "$TOOL" --keep src/rules.txt 's{colour=blue}{colour=green}'
kept=$(sed -n 's/^The copy and its build are in //p' "$WORK/keep.err")
if [ -d "$kept/src" ]; then
  grep -qx 'limit=10' "$kept/src/src/rules.txt" || fail "the kept copy lacks the uncommitted change"
  grep -qx 'colour=blue' "$kept/src/src/rules.txt" || fail "the kept copy still holds the fault"
else
  fail "--keep left no copy (stderr: $(cat "$WORK/keep.err"))"
fi

# Tests that fail without any fault: nothing can be judged.
sed -i 's/^colour=blue$/colour=grey/' "$P/src/rules.txt"
run broken "$TOOL" src/rules.txt 's{limit=10}{limit=12}'
[ $rc = 2 ] || fail "failing tests without a fault must give status 2, got $rc"
grep -q 'do not pass without any fault' "$WORK/broken.err" || fail "no word on the failing tests"
[ -z "$out" ] || fail "a verdict was given over failing tests: $out"

if [ $failures -gt 0 ]; then echo "$failures failure(s)"; exit 1; fi
echo "all passed"
