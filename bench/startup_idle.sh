#!/usr/bin/env bash
# Start-up time and idle CPU of palmaker against a bare SDL2 window, under
# Xvfb. Usage: bench/startup_idle.sh [BUILD_DIR] [RUNS]
# BUILD_DIR holds palmaker, bench/bare_window and tests/wm_close (default:
# build); RUNS start-ups per program (default 7), of which the median counts.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-7}
idle_seconds=5
source "$root/tests/e2e/lib.sh"

palmaker="$build/palmaker"
bare="$build/bench/bare_window"
for binary in "$palmaker" "$bare" "$build/tests/wm_close"; do
  [ -x "$binary" ] || { echo "missing $binary: build it first" >&2; exit 1; }
done
e2e_have_tools || { echo "Xvfb and xdotool are needed" >&2; exit 1; }
e2e_init "$palmaker" "$build/tests/wm_close" || exit 1
e2e_start_xvfb || exit 1
export PALMAKER_BENCH=1
ticks_per_second=$(getconf CLK_TCK)

now_ms() { date +%s%3N; }

# Waits for the program's first-present line; prints its time (epoch ms).
first_present_ms() {
  local tries
  for tries in $(seq 200); do
    local line
    line=$(grep -m 1 "^first present at" "$E2E_TMP/palmaker.err" 2>/dev/null)
    if [ -n "$line" ]; then
      echo "$line" | awk '{ print $4 }'
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# Closes the running program's window and waits for it to end.
close_program() {
  e2e_wait_window 5 && e2e_close && e2e_wait_exit 5 && return 0
  kill -KILL "$E2E_PALMAKER_PID" 2>/dev/null
  wait "$E2E_PALMAKER_PID" 2>/dev/null
  E2E_PALMAKER_PID=""
}

# cpu_ticks PID: user + system time so far, in clock ticks.
cpu_ticks() {
  # The command name may hold spaces; the fields after it are fixed.
  sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# start_in_fresh_dir BINARY: runs BINARY in a new empty directory.
start_in_fresh_dir() {
  local dir
  dir=$(mktemp -d "$E2E_TMP/run.XXXXXX")
  E2E_PALMAKER_BIN=$1
  e2e_start_palmaker "$dir"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# startup_ms BINARY: the median time from launch to first present.
startup_ms() {
  local run samples=()
  for run in $(seq "$runs"); do
    local started present
    started=$(now_ms)
    start_in_fresh_dir "$1"
    present=$(first_present_ms) || { echo "no first present from $1" >&2; return 1; }
    samples+=($((present - started)))
    close_program
  done
  printf '%s\n' "${samples[@]}" | median
}

# idle_percent BINARY: the CPU share, in percent of one core, of the
# program sitting on its first screen for idle_seconds.
idle_percent() {
  start_in_fresh_dir "$1"
  first_present_ms >/dev/null || { echo "no first present from $1" >&2; return 1; }
  sleep 1
  local before after
  before=$(cpu_ticks "$E2E_PALMAKER_PID")
  sleep "$idle_seconds"
  after=$(cpu_ticks "$E2E_PALMAKER_PID")
  close_program
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$idle_seconds" \
    'BEGIN { printf "%.2f\n", 100 * t / hz / s }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "n/a" }'; }

pal_start=$(startup_ms "$palmaker") || exit 1
bare_start=$(startup_ms "$bare") || exit 1
pal_idle=$(idle_percent "$palmaker") || exit 1
bare_idle=$(idle_percent "$bare") || exit 1

printf '%-34s %10s %12s %8s\n' "" "palmaker" "bare window" "ratio"
printf '%-34s %10s %12s %8s\n' "first frame after launch (ms)" "$pal_start" "$bare_start" \
  "$(ratio "$pal_start" "$bare_start")"
printf '%-34s %10s %12s %8s\n' "idle CPU over ${idle_seconds} s (% of a core)" "$pal_idle" \
  "$bare_idle" "$(ratio "$pal_idle" "$bare_idle")"
echo "(first frame: median of $runs runs; CPU from utime+stime at $ticks_per_second ticks/s)"
echo "aim: first frame within 1.3x the bare window, idle at most 2% of a core"
