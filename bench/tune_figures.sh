#!/usr/bin/env bash
# The tuning figures: the ten built-in palettes, the six presets and every
# GIMP palette installed (gimp-data), imported with `palmaker import`, tuned
# on one core for the aims 3, 5 and 6 by bench/tune_bench.
#   bench/tune_figures.sh [BUILD_DIR] [GIMP_PALETTE_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
gimp=${2:-/usr/share/gimp/2.0/palettes}
for binary in "$build/palmaker" "$build/bench/tune_bench"; do
  [ -x "$binary" ] || { echo "missing $binary: build it first" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/palmaker-tune.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
for preset in $("$build/palmaker" preset --list); do
  "$build/palmaker" preset "$preset" -o "$(echo "$preset" | cut -c1-8).tnp" >/dev/null
done
n=0
for file in "$gimp"/*.gpl; do
  n=$((n + 1))
  "$build/palmaker" import "$file" -o "$(printf 'gimp%02d.tnp' "$n")" >/dev/null
done
echo "$n GIMP palettes from $gimp"
taskset -c 0 "$build/bench/tune_bench" *.tnp
