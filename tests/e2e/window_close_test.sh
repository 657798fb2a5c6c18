#!/usr/bin/env bash
# The real binary in a real window: it opens its window, shows a picture
# that is not all black, and ends with status 0 when the window manager
# asks the window to close.
# Usage: window_close_test.sh PALMAKER WM_CLOSE
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if ! e2e_have_tools; then
  echo "Xvfb or xdotool missing: skipped"
  exit 77
fi
e2e_init "$1" "$2" || exit 1
e2e_open_in_empty_dir || exit 1
sleep 1

e2e_screenshot "$E2E_TMP/shot.png" || exit 1
if ! e2e_not_all_black "$E2E_TMP/shot.png"; then
  echo "the window shows nothing but black" >&2
  exit 1
fi

e2e_close || exit 1
e2e_wait_exit 5 || exit 1
if [ "$E2E_STATUS" -ne 0 ]; then
  echo "palmaker ended with status $E2E_STATUS after the close request" >&2
  cat "$E2E_TMP/palmaker.err" >&2
  exit 1
fi
echo "closed with status 0"
