#!/usr/bin/env bash
# The benchmark suite: palmaker side by side with a bare SDL2 window under
# Xvfb, one line per figure. Run by hand (bench/README.md):
#   bench/run.sh [BUILD_DIR] [RUNS]
# BUILD_DIR holds palmaker, bench/bare_window, bench/screens_bench,
# bench/check_bench, bench/key_latency, bench/wake_rate, bench/plain_reader,
# bench/plain_verb and tests/wm_close (default: build);
# RUNS launches per timed start-up figure (default 7), of which the median
# counts. BENCH_SHOTS=DIR keeps a screenshot of every screen whose idle cost
# is measured; BENCH_PRESSES (default 100) is the key presses per screen of
# the key-latency figure, BENCH_DROPS (default 20) the colour drops of the
# drop-to-help figure. The command line's figures (bench/verbs.sh) follow.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-7}
idle_seconds=5
shots=${BENCH_SHOTS:-}
source "$root/tests/e2e/lib.sh"

palmaker="$build/palmaker"
bare="$build/bench/bare_window"
screens_bench="$build/bench/screens_bench"
check_bench="$build/bench/check_bench"
key_latency="$build/bench/key_latency"
wake_rate="$build/bench/wake_rate"
presses=${BENCH_PRESSES:-100}
drops=${BENCH_DROPS:-20}
plain_reader="$build/bench/plain_reader"
for binary in "$palmaker" "$bare" "$screens_bench" "$check_bench" "$key_latency" \
  "$wake_rate" "$build/tests/wm_close" "$plain_reader"; do
  [ -x "$binary" ] || { echo "missing $binary: build it first" >&2; exit 1; }
done
e2e_have_tools || { echo "Xvfb and xdotool are needed" >&2; exit 1; }
e2e_init "$palmaker" "$build/tests/wm_close" || exit 1
# Wide enough for palmaker's window and the bare window side by side, each
# at its default size (twice 640 x 480).
e2e_start_xvfb 2600x1000 || exit 1
[ -n "$shots" ] && mkdir -p "$shots"
# Both programs announce their first present, palmaker also each settled
# screen (its first wait for input after a present), in epoch ms on stderr.
export PALMAKER_BENCH=1

now_ms() { date +%s%3N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
# verdict VALUE AIM: "ok" when VALUE <= AIM.
verdict() { awk -v v="$1" -v a="$2" 'BEGIN { print (v != "n/a" && v <= a) ? "ok" : "MISSED" }'; }

# announced WHAT SINCE [SECONDS]: waits for the running program's first
# "WHAT at T ms" line with T >= SINCE and prints T.
announced() {
  local what=$1 since=$2 tenths=$((${3:-20} * 20))
  while [ "$tenths" -gt 0 ]; do
    local at
    at=$(awk -v w="$what at" -v s="$since" \
      'index($0, w) == 1 && $(NF - 1) >= s { print $(NF - 1); exit }' "$E2E_TMP/palmaker.err")
    [ -n "$at" ] && { echo "$at"; return 0; }
    sleep 0.05
    tenths=$((tenths - 1))
  done
  echo "no '$what' from the program after $since" >&2
  return 1
}

# press KEY...: presses keys; prints the time just before, for announced.
press() {
  local at
  at=$(now_ms)
  e2e_key "$@"
  echo "$at"
}

# press_and_settle KEY...: presses keys and waits until the screen has
# settled; prints the milliseconds it took.
press_and_settle() {
  local from to
  from=$(press "$@") && to=$(announced settled "$from") && echo $((to - from))
}

# click_pixel X Y: a graphics-screen click held as long as a person holds it.
click_pixel() {
  local x y
  read -r x y < <(e2e_screen_to_window "$1" "$2" 480)
  xdotool mousemove --window "$E2E_WINDOW" "$x" "$y" sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
}

# Closes the running program's window and waits for it to end.
close_program() {
  e2e_close && e2e_wait_exit 5 && return 0
  kill -KILL "$E2E_PALMAKER_PID" 2>/dev/null
  wait "$E2E_PALMAKER_PID" 2>/dev/null
  E2E_PALMAKER_PID=""
}

# start BINARY DIR: runs BINARY in DIR; sets started to the launch time.
start() {
  E2E_PALMAKER_BIN=$1
  started=$(now_ms)
  e2e_start_palmaker "$2"
}

fresh_dir() { mktemp -d "$E2E_TMP/run.XXXXXX"; }

# CPU time of all the process's threads in nanoseconds (schedstat counts
# them exactly, where /proc/PID/stat counts 10 ms ticks).
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'
}

# idle_figures NAME: "CPU WAKES" of the running program over idle_seconds,
# from a second after now: its CPU share in percent of one core, and its
# wake-ups per second (bench/wake_rate); NAME names the screenshot.
idle_figures() {
  sleep 1
  [ -n "$shots" ] && e2e_screenshot "$shots/$1.png"
  local before after wakes rest
  before=$(cpu_ns "$E2E_PALMAKER_PID")
  read -r wakes rest < <("$wake_rate" "$E2E_PALMAKER_PID" "$idle_seconds")
  after=$(cpu_ns "$E2E_PALMAKER_PID")
  awk -v t=$((after - before)) -v s="$idle_seconds" -v w="${wakes:-n/a}" \
    'BEGIN { printf "%.3f %.2f\n", 100 * t / 1e9 / s, w }'
}

# latency KEY...: "MEDIAN MAX OVER COUNT BARE_MEDIAN BARE_MAX BARE_OVER" of
# `presses` key presses into the running program's window, cycling through
# the KEYs, each after a Space into the bare window (bench/key_latency).
latency() {
  "$key_latency" "$E2E_WINDOW" "$presses" "$@" --beside "$bare_window" space ||
    echo "n/a n/a n/a $presses n/a n/a n/a"
}

# own_window: sets E2E_WINDOW to the running program's window (the bare
# window has the same title) and moves it to the left of the display.
own_window() {
  local tries
  E2E_WINDOW=""
  for tries in $(seq 100); do
    E2E_WINDOW=$(xdotool search --all --onlyvisible --pid "$E2E_PALMAKER_PID" --name "^${E2E_TITLE}\$" \
      2>/dev/null | head -n 1)
    [ -n "$E2E_WINDOW" ] && break
    sleep 0.05
  done
  [ -n "$E2E_WINDOW" ] && xdotool windowmove --sync "$E2E_WINDOW" 0 0
}

peak_rss_kib() { awk '$1 == "VmHWM:" { print $2 }' "/proc/$1/status"; }

line() { printf '%-44s %10s %10s %7s %7s  %s\n' "$@"; }

fail() {
  echo "$*" >&2
  exit 1
}

# --- first frame and peak memory ------------------------------------------
# first_frames BINARY: sets first_frame_ms to the median time from launch
# to the first present (run here, not in a subshell, so that the clean-up
# knows each program it started).
first_frames() {
  local times=()
  for _ in $(seq "$runs"); do
    local present
    start "$1" "$(fresh_dir)"
    present=$(announced "first present" "$started") || return 1
    times+=($((present - started)))
    e2e_wait_window 5 >/dev/null || return 1
    close_program
  done
  first_frame_ms=$(printf '%s\n' "${times[@]}" | median)
}

first_frames "$palmaker" || fail "palmaker did not present"
pal_first=$first_frame_ms
first_frames "$bare" || fail "bare_window did not present"
bare_first=$first_frame_ms

# The bare window's memory and idle cost; it then stays open, to the right,
# for the key latencies.
start "$bare" "$(fresh_dir)"
announced "first present" "$started" >/dev/null || fail "bare_window did not present"
e2e_wait_window 5 || fail "no bare window"
read -r bare_idle bare_wakes < <(idle_figures bare_window)
bare_rss=$(peak_rss_kib "$E2E_PALMAKER_PID")
bare_pid=$E2E_PALMAKER_PID
bare_window=$E2E_WINDOW
E2E_PALMAKER_PID=""
trap 'kill "$bare_pid" 2>/dev/null; e2e_cleanup' EXIT
xdotool windowmove --sync "$bare_window" 1300 0

# --- one session through every screen -------------------------------------
workdir=$(fresh_dir)
start "$palmaker" "$workdir"
announced settled "$started" >/dev/null || fail "palmaker did not settle"
own_window || fail "no palmaker window"
e2e_focus
declare -A idle lat
idle[welcome]=$(idle_figures welcome)
press_and_settle Return >/dev/null || fail "no message box"  # "Files Missing."
idle[msgbox]=$(idle_figures message_box)
press_and_settle Return >/dev/null || fail "no list form"
idle[list]=$(idle_figures list_form)
pal_rss=$(peak_rss_kib "$E2E_PALMAKER_PID")
lat[list]=$(latency Tab)
press_and_settle alt+n >/dev/null || fail "no New dialog"
idle[dialog]=$(idle_figures new_dialog)
lat[dialog]=$(latency Tab)
press_and_settle alt+c >/dev/null || fail "the New dialog did not close"
e2e_click_cell 8 8  # the first entry of "All Palette Files"
sleep 0.5
press_and_settle alt+e >/dev/null || fail "no description dialog"
press_and_settle alt+e >/dev/null || fail "no editor"
idle[editor]=$(idle_figures editor)
# c begins a colour pick and Escape ends it: the editor's and the pick's.
lat[editor]=$(latency c Escape)
# A drop with the pointer at rest to the help area's change: colour 3
# dragged onto colour 4 and back, the help area (200, 239)-(620, 333).
read -r ax ay < <(e2e_screen_to_window 37 400 480)
read -r bx by < <(e2e_screen_to_window 37 368 480)
read -r hx hy < <(e2e_screen_to_window 200 239 480)
read -r hx2 hy2 < <(e2e_screen_to_window 620 333 480)
drop=$("$key_latency" --drop "$E2E_WINDOW" "$drops" "$ax" "$ay" "$bx" "$by" "$hx" "$hy" \
  $((hx2 - hx)) $((hy2 - hy))) || drop="n/a n/a n/a $drops"
press_and_settle c >/dev/null || fail "no colour pick"
idle[pick]=$(idle_figures colour_pick)
press_and_settle Escape >/dev/null || fail "the colour pick did not end"
press_and_settle i >/dev/null || fail "no Interpolate prompt"
from=$(now_ms)
click_pixel 37 400  # colour 3
click_pixel 37 240  # colour 8
announced settled "$from" >/dev/null || fail "no Interpolate panel"
idle[interpolate]=$(idle_figures interpolate_panel)
press_and_settle Escape >/dev/null || fail "the Interpolate panel did not close"
press_and_settle a >/dev/null || fail "the editor did not end"
press_and_settle alt+v >/dev/null || fail "no viewer"
idle[viewer]=$(idle_figures viewer)
lat[viewer]=$(latency space)
press_and_settle Escape >/dev/null || fail "the viewer did not end"
close_program
kill "$bare_pid" 2>/dev/null
wait "$bare_pid" 2>/dev/null
[ -f "$workdir/pal0.tnp" ] || fail "no palette files were written"

# --- the start-up check in directories of 1,000 to 100,000 palette files ---
# Copies of the ten built-in palettes that the session above wrote, with an
# order file of 50 of them.
declare -A big_dir
for n in 1000 10000 100000; do
  big_dir[$n]=$(fresh_dir)
  "$root/bench/palette_dirs.py" "${big_dir[$n]}" "$n" "$workdir"/pal?.tnp || fail "no directory of $n"
  for i in $(seq 0 49); do printf 'p%06d.tnp\r\n' "$((i * 20))"; done >"${big_dir[$n]}/tarnelpl.ord"
  find "${big_dir[$n]}" -type f -exec cat {} + >/dev/null  # into the page cache
done
bigdir=${big_dir[10000]}
cmp -s "$workdir/pal3.tnp" "$bigdir/p000003.tnp" || fail "the palette files were not copied"
sum_before=$(find "$bigdir" -type f -exec cat {} + | md5sum)
# The floors: a plain open/read/close reader of each directory, run once
# after each of palmaker's runs below so that a drift of the machine's speed
# hits both alike, and (for the note) cat of the 10,000 files with the
# shell's expansion of their names.
plain_us() {
  local from to
  from=$(date +%s%N)
  "$plain_reader" "$1" >/dev/null
  to=$(date +%s%N)
  echo $(((to - from) / 1000))
}
declare -A plain_ms
cat_times=()
for _ in $(seq "$runs"); do
  from=$(date +%s%N)
  cat "$bigdir"/*.tnp >/dev/null
  to=$(date +%s%N)
  cat_times+=($(((to - from) / 1000000)))
done
cat_ms=$(printf '%s\n' "${cat_times[@]}" | median)
# From Enter on the welcome form to the next settled screen (the check runs
# in between; at 10,000 and more files the "Too many Files:" box), and at
# 10,000 files Enter on it to the settled list form; the time it waited for
# the second key is left out. Launch to the welcome form is in the note.
declare -A check_ms
big_times=()
big_parts=()
for n in 1000 10000 100000; do
  times=()
  plain_times=()
  for _ in $(seq "$runs"); do
    start "$palmaker" "${big_dir[$n]}"
    welcome=$(announced settled "$started") || fail "no welcome form"
    e2e_wait_window 5 || fail "no window"
    e2e_focus
    box=$(press_and_settle Return) || fail "no screen after the check"
    times+=("$box")
    if [ "$n" = 10000 ]; then
      list=$(press_and_settle Return) || fail "no list form"
      big_times+=($((box + list)))
      big_parts+=("$((box + list)) check $box + list $list, after launch to the welcome form $((welcome - started))")
    fi
    close_program
    plain_times+=("$(plain_us "${big_dir[$n]}")")
  done
  check_ms[$n]=$(printf '%s\n' "${times[@]}" | median)
  plain_ms[$n]=$(printf '%s\n' "${plain_times[@]}" | median | awk '{ printf "%.1f", $1 / 1000 }')
done
big_ms=$(printf '%s\n' "${big_times[@]}" | median)
# The parts of the median run, for the note.
big_note=$(printf '%s\n' "${big_parts[@]}" | awk -v m="$big_ms" '$1 == m { $1 = ""; print; exit }')
[ "$(find "$bigdir" -type f -exec cat {} + | md5sum)" = "$sum_before" ] ||
  fail "the start-up changed the directory"

# --- output ---------------------------------------------------------------
line "figure" "palmaker" "baseline" "ratio" "aim" "verdict"
r=$(ratio "$pal_first" "$bare_first")
line "first frame after launch (ms)" "$pal_first" "$bare_first" "$r" "1.3" "$(verdict "$r" 1.3)"
pal_mib=$(awk -v k="$pal_rss" 'BEGIN { printf "%.1f", k / 1024 }')
bare_mib=$(awk -v k="$bare_rss" 'BEGIN { printf "%.1f", k / 1024 }')
r=$(ratio "$pal_rss" "$bare_rss")
line "peak RSS at the list form (MiB)" "$pal_mib" "$bare_mib" "$r" "1.3" "$(verdict "$r" 1.3)"
label_of() {
  case $1 in
    welcome) echo "welcome form" ;;
    msgbox) echo "message box" ;;
    list) echo "list form" ;;
    dialog) echo "New dialog" ;;
    editor) echo "editor main loop" ;;
    pick) echo "colour pick (Copy)" ;;
    interpolate) echo "Interpolate panel" ;;
    viewer) echo "viewer" ;;
  esac
}
for screen in welcome msgbox list dialog editor pick interpolate viewer; do
  read -r cpu wakes <<<"${idle[$screen]}"
  label=$(label_of "$screen")
  line "idle CPU, $label (% of a core)" "$cpu" "$bare_idle" "" "0.1%" "$(verdict "$cpu" 0.1)"
  line "idle wake-ups, $label (per s)" "$wakes" "$bare_wakes" "" "1" "$(verdict "$wakes" 1)"
done
for screen in list dialog editor viewer; do
  read -r median max over count bare_median bare_max bare_over <<<"${lat[$screen]}"
  label=$(label_of "$screen")
  [ "$screen" = editor ] && label="editor and colour pick"
  r=$(ratio "$median" "$bare_median")
  line "key to frame, $label (median ms)" "$median" "$bare_median" "$r" "1.2" "$(verdict "$r" 1.2)"
  line "key to frame, $label (max ms)" "$max" "$bare_max" "" "16.7" "$(verdict "$max" 16.7)"
  echo "  ($over of $count presses over a frame; the bare window's Space presses in between: $bare_over)"
done
read -r median max over count <<<"$drop"
read -r _ editor_median _ <<<"${lat[editor]}"
r=$(ratio "$median" "$editor_median")
line "drop to help changed, editor (median ms)" "$median" "$editor_median" "$r" "" ""
line "drop to help changed, editor (max ms)" "$max" "" "" "16.7" "$(verdict "$max" 16.7)"
echo "  ($over of $count drops over a frame; baseline: the editor's key to frame median)"
for span in "1000 10000" "10000 100000"; do
  read -r from to <<<"$span"
  grown=$((check_ms[$to] - check_ms[$from]))
  floor=$(awk -v a="${plain_ms[$to]}" -v b="${plain_ms[$from]}" 'BEGIN { printf "%.1f", a - b }')
  r=$(ratio "$grown" "$floor")
  line "check in window, growth $from to $to (ms; plain)" "$grown" "$floor" "$r" "1.3" "$(verdict "$r" 1.3)"
done
echo "  (Enter to settled ms at 1,000 / 10,000 / 100,000: ${check_ms[1000]} / ${check_ms[10000]} /" \
  "${check_ms[100000]}; plain reader: ${plain_ms[1000]} / ${plain_ms[10000]} / ${plain_ms[100000]})"
r=$(ratio "$big_ms" "${plain_ms[10000]}")
line "Enter to list form, 10,000 files (ms; plain)" "$big_ms" "${plain_ms[10000]}" "$r" "1.5" "$(verdict "$r" 1.5)"
echo "  (ms:$big_note; cat of the 10,000 files with the shell's expansion: $cat_ms)"
PALMAKER_BENCH='' "$screens_bench" | while IFS=$'\t' read -r label micros note; do
  line "$label (us)" "$micros" "" "" "" "$note"
done
PALMAKER_BENCH='' "$check_bench" | sed 's/^/  /'
echo "(medians of $runs runs; CPU and context switches of all threads over $idle_seconds s,
 the wake-ups over the time from the first to the last one seen;"
echo " the headless figures come from bench/screens_bench, run under the same Xvfb)"
echo "uptime: $(uptime)"
# The command line's figures, beside their floors.
"$root/bench/verbs.sh" "$build"
