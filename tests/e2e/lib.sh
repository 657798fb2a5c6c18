# Helpers for tests of the real palmaker binary in a real window under Xvfb.
# Source this file, then for example:
#
#   e2e_init "$palmaker" "$wm_close"   # paths of the two binaries
#   e2e_start_xvfb
#   e2e_start_palmaker "$dir"          # runs it in $dir
#   e2e_wait_window
#   e2e_focus; e2e_key alt+e; e2e_type "Dusk"; e2e_click_cell 10 20
#   e2e_screenshot "$dir/shot.png"
#   e2e_close; e2e_wait_exit 5 && [ "$E2E_STATUS" -eq 0 ]
#
# Everything started here is killed when the script exits (e2e_init sets
# the trap). Functions return non-zero on failure and say why on stderr.

E2E_TITLE="Tarnel Computer Model Palette Maker"
E2E_XVFB_PID=""
E2E_PALMAKER_PID=""
E2E_WINDOW=""
E2E_STATUS=""
E2E_TMP=""

e2e_fail() {
  echo "e2e: $*" >&2
  return 1
}

# e2e_init PALMAKER WM_CLOSE: remembers the binaries, makes a scratch
# directory and installs the clean-up trap.
e2e_init() {
  E2E_PALMAKER_BIN=$(realpath -e "$1" 2>/dev/null) || e2e_fail "no file $1" || return
  E2E_WM_CLOSE_BIN=$(realpath -e "$2" 2>/dev/null) || e2e_fail "no file $2" || return
  [ -x "$E2E_PALMAKER_BIN" ] || e2e_fail "no palmaker binary at $E2E_PALMAKER_BIN" || return
  [ -x "$E2E_WM_CLOSE_BIN" ] || e2e_fail "no wm_close binary at $E2E_WM_CLOSE_BIN" || return
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/palmaker-e2e.XXXXXX") || return
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM
}

e2e_cleanup() {
  local pid
  for pid in "$E2E_PALMAKER_PID" "$E2E_XVFB_PID"; do
    [ -n "$pid" ] || continue
    kill -TERM "$pid" 2>/dev/null && sleep 0.2
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  E2E_PALMAKER_PID=""
  E2E_XVFB_PID=""
  [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
  E2E_TMP=""
}

# e2e_have_tools: true when Xvfb and xdotool are installed.
e2e_have_tools() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null
}

# e2e_start_xvfb [WIDTHxHEIGHT]: starts Xvfb on a free display and exports
# DISPLAY.
e2e_start_xvfb() {
  local size=${1:-1600x1200}
  local display_file="$E2E_TMP/display"
  : >"$display_file"
  Xvfb -displayfd 9 -screen 0 "${size}x24" -nolisten tcp -noreset \
    9>"$display_file" >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  local tries
  for tries in $(seq 100); do
    if [ -s "$display_file" ]; then
      export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
      return 0
    fi
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  cat "$E2E_TMP/xvfb.log" >&2
  e2e_fail "Xvfb did not start"
}

# e2e_start_palmaker DIR [ARG...]: starts palmaker in DIR (its working
# directory), its output in $E2E_TMP/palmaker.out and .err.
e2e_start_palmaker() {
  local dir=$1
  shift
  # In sanitizer builds: the X11, D-Bus and Mesa libraries that SDL loads
  # leave allocations at exit, which LeakSanitizer would report as our
  # failure. Our own code's leaks are checked by the unit tests.
  (cd "$dir" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    exec "$E2E_PALMAKER_BIN" "$@") \
    >"$E2E_TMP/palmaker.out" 2>"$E2E_TMP/palmaker.err" &
  E2E_PALMAKER_PID=$!
}

# e2e_wait_window [SECONDS]: waits until palmaker's window is mapped and
# sets E2E_WINDOW to its id.
e2e_wait_window() {
  local seconds=${1:-10}
  E2E_WINDOW=$(timeout "$seconds" xdotool search --sync --onlyvisible --name "^${E2E_TITLE}\$" |
    head -n 1)
  [ -n "$E2E_WINDOW" ] || e2e_fail "no palmaker window within $seconds s" || return
}

# e2e_open_in_empty_dir: starts Xvfb, then palmaker in a new empty directory
# (E2E_WORKDIR), and waits for its window. Call after e2e_init.
e2e_open_in_empty_dir() {
  e2e_start_xvfb || return 1
  E2E_WORKDIR="$E2E_TMP/work"
  mkdir -p "$E2E_WORKDIR"
  e2e_start_palmaker "$E2E_WORKDIR"
  e2e_wait_window 10 || { cat "$E2E_TMP/palmaker.err" >&2; return 1; }
}

# e2e_focus: gives palmaker's window the keyboard focus (there is no window
# manager to do it).
e2e_focus() {
  xdotool windowfocus --sync "$E2E_WINDOW"
}

# e2e_key KEY...: presses keys by X names (Return, Escape, Tab, alt+e, F1).
e2e_key() {
  xdotool key --delay 60 "$@"
}

# e2e_type TEXT: types text.
e2e_type() {
  xdotool type --delay 60 "$1"
}

# e2e_window_size: prints "WIDTH HEIGHT" of palmaker's window.
e2e_window_size() {
  xdotool getwindowgeometry --shell "$E2E_WINDOW" |
    awk -F= '$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w, h }'
}

# e2e_screen_to_window X Y SCREEN_HEIGHT: prints the window position of the
# centre of screen pixel (X, Y); the screen is 640 wide and SCREEN_HEIGHT
# high (400 in text mode, 480 in graphics mode), shown in the window's
# largest centred 4:3 area.
e2e_screen_to_window() {
  local x=$1 y=$2 screen_height=$3
  read -r width height < <(e2e_window_size)
  awk -v x="$x" -v y="$y" -v sh="$screen_height" -v ww="$width" -v wh="$height" 'BEGIN {
    if (ww * 3 > wh * 4) { ph = wh; pw = int(wh * 4 / 3) } else { pw = ww; ph = int(ww * 3 / 4) }
    px = int((ww - pw) / 2); py = int((wh - ph) / 2)
    printf "%d %d\n", px + (x + 0.5) * pw / 640, py + (y + 0.5) * ph / sh
  }'
}

# e2e_click_at X Y [BUTTON]: clicks at a window position (button 1 left,
# 2 middle, 3 right).
e2e_click_at() {
  xdotool mousemove --window "$E2E_WINDOW" "$1" "$2" sleep 0.05 click "${3:-1}"
}

# e2e_click_cell ROW COL [BUTTON]: clicks a text-mode cell (both from 1).
e2e_click_cell() {
  local pos
  pos=$(e2e_screen_to_window $((($2 - 1) * 8 + 4)) $((($1 - 1) * 8 + 4)) 400)
  e2e_click_at $pos "${3:-1}"
}

# e2e_click_pixel X Y [BUTTON]: clicks a graphics-mode pixel.
e2e_click_pixel() {
  local pos
  pos=$(e2e_screen_to_window "$1" "$2" 480)
  e2e_click_at $pos "${3:-1}"
}

# e2e_screenshot FILE: the whole screen as a PNG.
e2e_screenshot() {
  import -window root "$1"
}

# e2e_not_all_black FILE: true when some pixel of the image is not black.
e2e_not_all_black() {
  local brightest
  brightest=$(convert "$1" -format "%[fx:maxima]" info:) || return
  awk -v b="$brightest" 'BEGIN { exit !(b > 0) }'
}

# e2e_settled_count: how many screens palmaker has settled on so far. With
# PALMAKER_BENCH=1 in its environment the window announces each settled
# screen (its first wait for input after a present) on stderr.
e2e_settled_count() {
  grep -c '^settled at' "$E2E_TMP/palmaker.err"
}

# e2e_wait_settled BEFORE [SECONDS]: waits until palmaker has settled on a
# screen since the count was BEFORE and then stays settled for a fifth of a
# second (a pointer move may settle a screen before the click that follows
# it is read); fails after SECONDS (10).
e2e_wait_settled() {
  local before=$1 tenths=$((${2:-10} * 10)) now
  while [ "$tenths" -gt 0 ]; do
    now=$(e2e_settled_count)
    if [ "$now" -gt "$before" ]; then
      sleep 0.2
      [ "$(e2e_settled_count)" -eq "$now" ] && return 0
      before=$now
      continue
    fi
    kill -0 "$E2E_PALMAKER_PID" 2>/dev/null || e2e_fail "palmaker ended" || return
    sleep 0.1
    tenths=$((tenths - 1))
  done
  e2e_fail "no settled screen within ${2:-10} s"
}

# e2e_settle_after CMD...: runs an input action, then waits for the screen
# it leads to (e2e_wait_settled).
e2e_settle_after() {
  local before
  before=$(e2e_settled_count)
  "$@" || return
  e2e_wait_settled "$before"
}

# e2e_wait_until SECONDS CMD...: polls CMD every tenth of a second until it
# succeeds; fails after SECONDS.
e2e_wait_until() {
  local tenths=$(($1 * 10))
  shift
  until "$@"; do
    tenths=$((tenths - 1))
    [ "$tenths" -gt 0 ] || return 1
    sleep 0.1
  done
}

# e2e_close: asks palmaker's window to close the way a window manager does.
e2e_close() {
  "$E2E_WM_CLOSE_BIN" "$E2E_WINDOW"
}

# e2e_wait_exit [SECONDS]: waits for palmaker to end and sets E2E_STATUS to
# its exit status; fails when it is still running after SECONDS.
e2e_wait_exit() {
  local seconds=${1:-5}
  local tenths=$((seconds * 10))
  while [ "$tenths" -gt 0 ] && kill -0 "$E2E_PALMAKER_PID" 2>/dev/null; do
    if [ -n "$(ps -o stat= -p "$E2E_PALMAKER_PID" | grep Z)" ]; then break; fi
    sleep 0.1
    tenths=$((tenths - 1))
  done
  if [ "$tenths" -le 0 ]; then
    e2e_fail "palmaker still runs after $seconds s"
    return 1
  fi
  wait "$E2E_PALMAKER_PID"
  E2E_STATUS=$?
  E2E_PALMAKER_PID=""
}
