#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: ./test.sh
# Each build tree here is its own (run.sh builds in build-run/) and has every
# option the stage relies on set explicitly, so an earlier configuration
# cannot change what runs; a stage that finds no test fails. At the end every
# test that skipped, in any stage, is listed with its reason; with CI=true a
# skipped window or package test fails the run.
set -euo pipefail
PALMAKER_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$PALMAKER_ROOT/scripts/deps.sh"

palmaker_install_deps "${PALMAKER_PACKAGES[@]}" "${PALMAKER_TEST_PACKAGES[@]}"

# The tests that draw the README's pictures (docs/*.png) compare them with
# the committed ones; only scripts/update-docs-pictures.sh rewrites them.
unset PALMAKER_UPDATE_DOCS

skips=$(mktemp "${TMPDIR:-/tmp}/palmaker-skips.XXXXXX")
finish() {
  local status=$?
  trap - EXIT
  if ! python3 "$PALMAKER_ROOT/scripts/skipped_tests.py" report "$skips" && [ "$status" -eq 0 ]; then
    status=1
  fi
  rm -f "$skips"
  exit "$status"
}
trap finish EXIT

# run_tests STAGE BUILD_DIR [CTEST_OPTION...]: runs the tests of a build tree
# and records those that skipped.
run_tests() {
  local stage=$1 dir=$2
  shift 2
  local status=0
  rm -f "$dir/Testing/junit.xml"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error --parallel "$(nproc)" \
    --output-junit "$dir/Testing/junit.xml" "$@" || status=$?
  if [ -f "$dir/Testing/junit.xml" ]; then
    ctest --test-dir "$dir" --show-only=json-v1 >"$dir/Testing/tests.json"
    python3 "$PALMAKER_ROOT/scripts/skipped_tests.py" record "$stage" \
      "$dir/Testing/junit.xml" "$dir/Testing/tests.json" "$skips"
  fi
  return "$status"
}

echo "== build and test"
palmaker_build "$PALMAKER_ROOT/build" "${PALMAKER_TEST_OPTIONS[@]}"
run_tests "build and test" "$PALMAKER_ROOT/build" --label-exclude package

# The command line, the README's pictures, the install and the Debian
# package (left in build/), whose palmaker is started and closed in a window.
echo "== package"
run_tests package "$PALMAKER_ROOT/build" --label-regex package

# The suite again in a build with AddressSanitizer and UndefinedBehavior-
# Sanitizer (the package tests belong to the normal build only), at -O1 with
# line tables only: 40 % less compile time than -O2 -g, and reports still
# name file and line.
echo "== sanitizers"
palmaker_build "$PALMAKER_ROOT/build-asan" "${PALMAKER_TEST_OPTIONS[@]}" -DPALMAKER_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
run_tests sanitizers "$PALMAKER_ROOT/build-asan" --label-exclude package

# Each fuzz target for 30 seconds, in a clang build of its own.
echo "== fuzz"
"$PALMAKER_ROOT/fuzz/run.sh" 30
