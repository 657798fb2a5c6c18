#!/usr/bin/env bash
# The real binary started with standard error closed (2>&-), with the
# benchmark's announcements on: descriptor 2 is /dev/null, not the X
# connection, so what it writes there never reaches the X stream, and the
# window answers a close request with status 0.
# Usage: closed_stderr_test.sh PALMAKER WM_CLOSE
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if ! e2e_have_tools; then
  echo "Xvfb or xdotool missing: skipped"
  exit 77
fi
e2e_init "$1" "$2" || exit 1
e2e_start_xvfb || exit 1
workdir="$E2E_TMP/work"
mkdir -p "$workdir"
(cd "$workdir" && PALMAKER_BENCH=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  exec "$E2E_PALMAKER_BIN") >"$E2E_TMP/palmaker.out" 2>&- &
E2E_PALMAKER_PID=$!
e2e_wait_window 10 || exit 1

fd2=$(readlink "/proc/$E2E_PALMAKER_PID/fd/2")
if [ "$fd2" != /dev/null ]; then
  echo "descriptor 2 is $fd2, not /dev/null" >&2
  exit 1
fi
e2e_focus
e2e_key Return  # the welcome form's OK: more screens, more announcements
sleep 1
e2e_close || exit 1
e2e_wait_exit 5 || exit 1
if [ "$E2E_STATUS" -ne 0 ]; then
  echo "palmaker ended with status $E2E_STATUS after the close request" >&2
  exit 1
fi
echo "descriptor 2 on /dev/null, closed with status 0"
