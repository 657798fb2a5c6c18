#!/usr/bin/env bash
# Redraws the README's pictures (docs/*.png) from the program as it is now:
# builds, runs every other test of the normal build, and only when they
# pass runs the tests that draw the pictures with PALMAKER_UPDATE_DOCS set.
# Each picture is written only when its own test passes; look at the result
# (`git diff --stat docs/`) before committing it.
set -euo pipefail
PALMAKER_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$PALMAKER_ROOT/scripts/deps.sh"

pictures='^(ReadmePictures|EditorSnapshot|ViewerPictures)\.'
palmaker_build "$PALMAKER_ROOT/build" "${PALMAKER_TEST_OPTIONS[@]}"
ctest --test-dir "$PALMAKER_ROOT/build" --output-on-failure --no-tests=error --parallel "$(nproc)" \
  --label-exclude 'package|e2e' --exclude-regex "$pictures"
PALMAKER_UPDATE_DOCS=1 ctest --test-dir "$PALMAKER_ROOT/build" --output-on-failure --no-tests=error \
  --tests-regex "$pictures"
