#!/usr/bin/env bash
# The real binary in a real window, closed while its start-up check runs: it
# ends at once with status 0, and the check writes nothing more (here: no
# order file, which it would generate at its end). The directory holds
# thousands of names of one valid palette file with a long description
# (hard links), so the check takes many seconds; the close comes one second
# after the welcome form's OK.
# Usage: close_during_check_test.sh PALMAKER WM_CLOSE
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if ! e2e_have_tools; then
  echo "Xvfb or xdotool missing: skipped"
  exit 77
fi
e2e_init "$1" "$2" || exit 1
export PALMAKER_BENCH=1  # settled screens announced on stderr
e2e_start_xvfb || exit 1
workdir="$E2E_TMP/work"
mkdir -p "$workdir"
python3 - "$workdir" <<'PY' || exit 1
import os, sys
work = sys.argv[1]
with open(os.path.join(work, "BIG.TNP"), "wb") as f:
    f.write(b"x" * (1000 * 1000) + b"\r\n" + b" 0 \r\n" * 13)
for i in range(5000):
    os.link(os.path.join(work, "BIG.TNP"), os.path.join(work, "L%04d.TNP" % i))
PY
e2e_start_palmaker "$workdir"
e2e_wait_window 10 || { cat "$E2E_TMP/palmaker.err" >&2; exit 1; }
e2e_wait_settled 0 || exit 1  # the welcome form
e2e_focus
e2e_key Return  # OK: the check begins
sleep 1
if [ -e "$workdir/tarnelpl.ord" ] || ! kill -0 "$E2E_PALMAKER_PID" 2>/dev/null; then
  echo "the check was over within a second: nothing to interrupt" >&2
  exit 1
fi

e2e_close || exit 1
start=$(date +%s%N)
e2e_wait_exit 3 || exit 1
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
if [ "$E2E_STATUS" -ne 0 ]; then
  echo "palmaker ended with status $E2E_STATUS after the close request" >&2
  cat "$E2E_TMP/palmaker.err" >&2
  exit 1
fi
if [ -e "$workdir/tarnelpl.ord" ]; then
  echo "the check went on to write the order file" >&2
  exit 1
fi
leftovers=$(find "$workdir" -name '.*' -type f | head -n 3)
[ -z "$leftovers" ] || { echo "temporary files left: $leftovers" >&2; exit 1; }
echo "ended $elapsed_ms ms after the close request, status 0, no order file"
