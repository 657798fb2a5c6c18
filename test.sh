#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: ./test.sh
set -euo pipefail
PALMAKER_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$PALMAKER_ROOT/scripts/deps.sh"

palmaker_install_deps "${PALMAKER_PACKAGES[@]}" "${PALMAKER_TEST_PACKAGES[@]}"

# The tests that draw the README's pictures (docs/*.png) compare them with
# the committed ones; only scripts/update-docs-pictures.sh rewrites them.
unset PALMAKER_UPDATE_DOCS

# Lists the tests of the last ctest run in build tree $1 that skipped,
# with their reasons, so a skipped run is visible (the full-disk case runs
# only where a small tmpfs can be mounted: as root, as CI runs).
report_skips() {
  awk '/^[0-9]+\/[0-9]+ Testing: / { test = $3 }
       skipped { print "SKIPPED " test ": " $0; skipped = 0 }
       /: Skipped$/ { skipped = 1 }' "$1/Testing/Temporary/LastTest.log"
}

echo "== build and test"
palmaker_build "$PALMAKER_ROOT/build"
ctest --test-dir "$PALMAKER_ROOT/build" --output-on-failure --parallel "$(nproc)" --label-exclude package
report_skips "$PALMAKER_ROOT/build"

# The command line, the README's pictures, the install and the Debian
# package (left in build/), whose palmaker is started and closed in a window.
echo "== package"
ctest --test-dir "$PALMAKER_ROOT/build" --output-on-failure --parallel "$(nproc)" --label-regex package

# The suite again in a build with AddressSanitizer and UndefinedBehavior-
# Sanitizer (the package tests belong to the normal build only), at -O1 with
# line tables only: 40 % less compile time than -O2 -g, and reports still
# name file and line.
echo "== sanitizers"
palmaker_build "$PALMAKER_ROOT/build-asan" -DPALMAKER_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
ctest --test-dir "$PALMAKER_ROOT/build-asan" --output-on-failure \
  --parallel "$(nproc)" --label-exclude package

# Each fuzz target for 30 seconds, in a clang build of its own.
echo "== fuzz"
"$PALMAKER_ROOT/fuzz/run.sh" 30
