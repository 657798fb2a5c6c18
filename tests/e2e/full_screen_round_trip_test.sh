#!/usr/bin/env bash
# The real binary in a real window with no window manager: resized to
# 1000 x 700, then Alt+Enter twice (full screen and back). The picture must
# again fill the window's largest centred 4:3 area, 933 x 700 at x = 33,
# not stay laid out for the display's size.
# Usage: full_screen_round_trip_test.sh PALMAKER WM_CLOSE
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if ! e2e_have_tools; then
  echo "Xvfb or xdotool missing: skipped"
  exit 77
fi
e2e_init "$1" "$2" || exit 1
e2e_start_xvfb 1280x1024 || exit 1
mkdir -p "$E2E_TMP/work"
export PALMAKER_BENCH=1  # settled screens are announced
e2e_start_palmaker "$E2E_TMP/work"
e2e_wait_window 10 || exit 1
e2e_wait_settled 0 || exit 1

# The bounding box of the picture's non-black pixels, as WxH+X+Y; the
# welcome screen's backdrop reaches all four edges of the picture.
box=""
picture_box() {
  import -window "$E2E_WINDOW" "$E2E_TMP/shot.png" &&
    box=$(convert "$E2E_TMP/shot.png" -trim -format "%wx%h%X%Y" info:)
}
box_is() { picture_box && [ "$box" = "$1" ]; }
box_is_not() { picture_box && [ "$box" != "$1" ]; }

# Each step waits for the picture it should lead to (a redraw follows the
# window's change by a frame or more, later on a loaded machine).
expected="933x700+33+0"
xdotool windowsize --sync "$E2E_WINDOW" 1000 700 || exit 1
if ! e2e_wait_until 10 box_is "$expected"; then
  echo "before full screen the picture is $box, not $expected" >&2
  exit 1
fi
e2e_focus || exit 1
e2e_key alt+Return
if ! e2e_wait_until 10 box_is_not "$expected"; then
  echo "Alt+Enter did not change the picture ($box): no full screen" >&2
  exit 1
fi
full=$box
e2e_key alt+Return
if ! e2e_wait_until 10 box_is "$expected"; then
  echo "after full screen ($full) and back the picture is $box, not $expected" >&2
  exit 1
fi
after=$box

e2e_close || exit 1
e2e_wait_exit 5 || exit 1
[ "$E2E_STATUS" -eq 0 ] || { cat "$E2E_TMP/palmaker.err" >&2; exit 1; }
echo "picture $after after full screen and back"
