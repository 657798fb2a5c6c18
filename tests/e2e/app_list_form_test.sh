#!/usr/bin/env bash
# The real binary in a real window, used as a person would: start in an
# empty directory, close the welcome form and the "Files Missing." box,
# select the first palette of the all-palettes list, add it to the selected
# list, save the order file, exit; then check the files on disk. Each step
# waits for the screen (or the file) it leads to.
# Usage: app_list_form_test.sh PALMAKER WM_CLOSE COLLATE
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if ! e2e_have_tools; then
  echo "Xvfb or xdotool missing: skipped"
  exit 77
fi
collate=$(realpath -e "$3") || exit 1
e2e_init "$1" "$2" || exit 1
export PALMAKER_BENCH=1  # settled screens announced on stderr
e2e_open_in_empty_dir || exit 1
workdir=$E2E_WORKDIR
e2e_wait_settled 0 || exit 1  # the welcome form
e2e_focus

e2e_settle_after e2e_key Return || exit 1  # the welcome form's OK: "Files Missing."
e2e_settle_after e2e_key Return || exit 1  # the box's OK: the built-ins, then the list form
for i in 0 1 2 3 4 5 6 7 8 9; do
  [ -f "$workdir/pal$i.tnp" ] || { echo "pal$i.tnp was not written" >&2; exit 1; }
done
[ -f "$workdir/tarnelpl.ord" ] || { echo "no order file was written" >&2; exit 1; }
sums_before=$(cd "$workdir" && md5sum pal*.tnp)
order_before=$(cat "$workdir/tarnelpl.ord")

# The all-palettes list is sorted by description, as the program's own
# sorted list collates its entries (description in 20 columns, file name).
first=$(cd "$workdir" && for f in pal*.tnp; do
  printf '%-20.20s%s\n' "$(head -n 1 "$f" | tr -d '\r' | tr '_' ' ')" "$f"
done | "$collate" | head -n 1 | cut -c 21- | tr '[:lower:]' '[:upper:]')
[ -n "$first" ] || { echo "no first entry from $collate" >&2; exit 1; }

e2e_settle_after e2e_click_cell 8 8 || exit 1  # entry 0 of "All Palette Files"
e2e_settle_after e2e_key alt+a || exit 1       # Add >>
e2e_key alt+s                                  # Save
saved() { [ "$(cat "$workdir/tarnelpl.ord")" != "$order_before" ]; }
e2e_wait_until 10 saved || { echo "Save wrote no order file" >&2; exit 1; }
e2e_key alt+x  # Exit
e2e_wait_exit 10 || exit 1
if [ "$E2E_STATUS" -ne 0 ]; then
  echo "palmaker ended with status $E2E_STATUS" >&2
  cat "$E2E_TMP/palmaker.err" >&2
  exit 1
fi

{
  for i in 0 1 2 3 4 5 6 7 8 9; do printf 'PAL%d.TNP\r\n' "$i"; done
  printf '%s\r\n' "$first"
} >"$E2E_TMP/expected.ord"
if ! cmp -s "$E2E_TMP/expected.ord" "$workdir/tarnelpl.ord"; then
  echo "the order file is not as saved:" >&2
  od -c "$workdir/tarnelpl.ord" | head -n 20 >&2
  exit 1
fi
if [ "$(cd "$workdir" && md5sum pal*.tnp)" != "$sums_before" ]; then
  echo "a palette file changed" >&2
  exit 1
fi
if [ "$(ls "$workdir" | wc -l)" -ne 11 ]; then
  echo "unexpected files: $(ls "$workdir")" >&2
  exit 1
fi
echo "added $first, saved and exited"
