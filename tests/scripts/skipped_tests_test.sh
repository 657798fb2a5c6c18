#!/usr/bin/env bash
# test.sh's list of skipped tests, from the JUnit files ctest writes: a test
# that exits with its SKIP_RETURN_CODE and a GoogleTest skip are both listed,
# with their reasons, for every stage recorded; a test that passed is not.
# With CI=true a skipped window or package test fails the report, a skip of
# another label does not.
# Usage: skipped_tests_test.sh SOURCE_DIR
set -u
root=$(realpath -e "$1") || exit 1
script="$root/scripts/skipped_tests.py"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/palmaker-skips.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# As ctest --output-junit writes them.
cat >"$scratch/all.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="build" tests="3" failures="0" disabled="0" skipped="2" hostname="" time="1">
	<testcase name="DosFiles.FullDisk" classname="DosFiles.FullDisk" time="0.01" status="notrun">
		<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
		<system-out>[ RUN      ] DosFiles.FullDisk
tests/platform/dos_files_test.cpp:308: Skipped
cannot mount a small tmpfs: Operation not permitted
[  SKIPPED ] DosFiles.FullDisk (0 ms)
</system-out>
	</testcase>
	<testcase name="e2e_window_close" classname="e2e_window_close" time="0.01" status="notrun">
		<skipped message="SKIP_RETURN_CODE=77"/>
		<system-out>Xvfb or xdotool missing, window not tried
</system-out>
	</testcase>
	<testcase name="CommandLine.Help" classname="CommandLine.Help" time="0.01" status="run">
		<system-out>[       OK ] CommandLine.Help (0 ms)
</system-out>
	</testcase>
</testsuite>
XML
sed '/e2e_window_close/,/<\/testcase>/d' "$scratch/all.xml" >"$scratch/machine.xml"
cat >"$scratch/tests.json" <<'JSON'
{"tests": [
  {"name": "DosFiles.FullDisk", "properties": [{"name": "LABELS", "value": ["platform"]}]},
  {"name": "e2e_window_close", "properties": [{"name": "LABELS", "value": ["e2e"]}]},
  {"name": "CommandLine.Help", "properties": [{"name": "LABELS", "value": ["package"]}]}
]}
JSON

# report LIST [ENV...]: the report's status, then its output.
report() {
  local list=$1
  shift
  local status=0
  env "$@" python3 "$script" report "$list" >"$scratch/out" 2>&1 || status=$?
  echo "$status"
  cat "$scratch/out"
}

for stage in "build and test" sanitizers; do
  python3 "$script" record "$stage" "$scratch/all.xml" "$scratch/tests.json" "$scratch/both" ||
    fail "record failed"
done
out=$(report "$scratch/both" -u CI)
[ "$(head -n 1 <<<"$out")" = 0 ] || fail "outside CI the report failed: $out"
for stage in "build and test" sanitizers; do
  grep -qxF "SKIPPED [$stage] e2e_window_close: Xvfb or xdotool missing, window not tried" \
    <<<"$out" || fail "no line for the exit-77 skip in $stage: $out"
  grep -qxF "SKIPPED [$stage] DosFiles.FullDisk: cannot mount a small tmpfs: Operation not permitted" \
    <<<"$out" || fail "no line for the GoogleTest skip in $stage: $out"
done
! grep -q "CommandLine.Help" <<<"$out" || fail "a test that ran is listed: $out"

out=$(report "$scratch/both" CI=true)
[ "$(head -n 1 <<<"$out")" = 1 ] || fail "under CI a skipped window test passed: $out"
grep -q "^CI: .*e2e_window_close" <<<"$out" || fail "under CI the window test is not named: $out"
! grep -q "^CI: .*DosFiles" <<<"$out" || fail "under CI the machine's skip fails the run: $out"

python3 "$script" record "build and test" "$scratch/machine.xml" "$scratch/tests.json" \
  "$scratch/machine" || fail "record failed"
out=$(report "$scratch/machine" CI=true)
[ "$(head -n 1 <<<"$out")" = 0 ] || fail "under CI a skip that depends on the machine failed: $out"
grep -q "DosFiles.FullDisk: cannot mount" <<<"$out" || fail "the machine's skip is not listed: $out"

[ "$failures" -eq 0 ] || exit 1
echo "skipped tests: every case as expected"
