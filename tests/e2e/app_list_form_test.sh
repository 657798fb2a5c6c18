#!/usr/bin/env bash
# The real binary in a real window, used as a person would: start in an
# empty directory, close the welcome form and the "Files Missing." box,
# select the first palette of the all-palettes list, add it to the selected
# list, save the order file, exit; then check the files on disk.
# Usage: app_list_form_test.sh PALMAKER WM_CLOSE
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if ! e2e_have_tools; then
  echo "Xvfb or xdotool missing: skipped"
  exit 77
fi
e2e_init "$1" "$2" || exit 1
e2e_open_in_empty_dir || exit 1
workdir=$E2E_WORKDIR
e2e_focus
sleep 1

e2e_key Return  # the welcome form's OK
sleep 1
e2e_key Return  # the "Files Missing." box
# The order file is written last, just before the list form shows.
for tries in $(seq 100); do
  [ -f "$workdir/tarnelpl.ord" ] && break
  sleep 0.1
done
sleep 0.5
for i in 0 1 2 3 4 5 6 7 8 9; do
  [ -f "$workdir/pal$i.tnp" ] || { echo "pal$i.tnp was not written" >&2; exit 1; }
done
sums_before=$(cd "$workdir" && md5sum pal*.tnp)

# The all-palettes list is sorted by description: its first entry belongs
# to the file whose description sorts first.
first=$(cd "$workdir" && for f in pal*.tnp; do
  printf '%s\t%s\n' "$(head -n 1 "$f" | tr -d '\r' | tr '_' ' ')" "$f"
done | LC_ALL=C sort | head -n 1 | cut -f 2 | tr '[:lower:]' '[:upper:]')

e2e_click_cell 8 8  # entry 0 of "All Palette Files"
sleep 0.5
e2e_key alt+a       # Add >>
sleep 0.5
e2e_key alt+s       # Save
sleep 0.5
e2e_key alt+x       # Exit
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
