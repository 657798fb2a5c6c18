#!/usr/bin/env bash
# The command line's figures, each beside its baseline, as whole processes:
#   bench/verbs.sh [BUILD_DIR] [RUNS]
# BUILD_DIR holds palmaker, bench/plain_verb and bench/plain_reader (default:
# build); RUNS is hyperfine's runs per command (default 10), of which the
# median counts; CHECK_RUNS (default 20) is the interleaved rounds
# (bench/interleave.py) of the check's and the one-file verbs' figures.
# Needs hyperfine, /usr/bin/python3 with numpy and, for the render figure,
# ImageMagick's convert. bench/run.sh runs it after the
# window's figures; it also runs alone.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-10}
check_runs=${CHECK_RUNS:-20}
palmaker="$build/palmaker"
plain_verb="$build/bench/plain_verb"
plain_reader="$build/bench/plain_reader"
for binary in "$palmaker" "$plain_verb" "$plain_reader"; do
  [ -x "$binary" ] || { echo "missing $binary: build it first" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "hyperfine is needed" >&2; exit 1; }
# ImageMagick's own convert, as Debian installs it.
convert=$(command -v convert-im6.q16 || command -v convert)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/palmaker-verbs.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT

line() { printf '%-44s %10s %10s %7s %7s  %s\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
verdict() { awk -v v="$1" -v a="$2" 'BEGIN { print (v != "n/a" && v <= a) ? "ok" : "MISSED" }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.2f", s * 1000 }'; }

# median_s DIR COMMAND...: the median wall time of COMMAND run in DIR, in
# seconds (hyperfine, no shell in between). With ANY_STATUS=1 an exit status
# other than 0 is part of the command's answer (check's 1: it would write).
median_s() {
  local dir=$1
  shift
  local ignore=()
  [ "${ANY_STATUS:-0}" = 1 ] && ignore=(--ignore-failure)
  (cd "$dir" && hyperfine -N "${ignore[@]}" --style none --warmup 2 --runs "$runs" \
    --export-json "$scratch/h.json" "$*" >/dev/null 2>&1) || { echo "n/a"; return; }
  /usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["results"][0]["median"])' \
    "$scratch/h.json"
}

# instructions COMMAND...: instructions the whole process executes (callgrind).
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    awk '/refs:/ { gsub(",", "", $NF); print $NF }'
}

# --- fixtures: the built-in presets, copied into directories of many files
presets="$scratch/presets"
mkdir -p "$presets"
for preset in viridis magma inferno plasma cividis grey; do
  (cd "$presets" && "$palmaker" preset "$preset" -o "$preset.tnp" >/dev/null) || exit 1
done
for n in 100 1000 10000 100000; do
  "$root/bench/palette_dirs.py" "$scratch/d$n" "$n" "$presets"/*.tnp || exit 1
  find "$scratch/d$n" -type f -exec cat {} + >/dev/null  # into the page cache
done
names() { (cd "$scratch/d$1" && ls -- *.tnp | tr '\n' ' '); }

echo "uptime: $(uptime)"
line "figure" "palmaker" "baseline" "ratio" "aim" "verdict"

# --- 1. report, and one file's verbs in a small and a huge directory --------
for n in 1000 10000; do
  files=$(names "$n")
  pal=$(median_s "$scratch/d$n" "$palmaker" report --json $files)
  py=$(median_s "$scratch/d$n" /usr/bin/python3 "$root/bench/report_baseline.py" $files)
  r=$(ratio "$pal" "$py")
  line "report --json, $n files (ms; numpy)" "$(ms "$pal")" "$(ms "$py")" "$r" "0.5" "$(verdict "$r" 0.5)"
  declare "report_$n=$pal"
done
# Linear: the time per file at 10,000 files over that at 1,000.
r=$(awk -v a="$report_10000" -v b="$report_1000" 'BEGIN { printf "%.2f", (a / 10000) / (b / 1000) }')
line "report per file, 10,000 over 1,000 files" "" "" "$r" "1.2" "$(verdict "$r" 1.2)"
for verb in "export p000042.tnp --format hex" "render p000042.tnp --view black -o $scratch/r.png"; do
  # Interleaved, the one directory's run beside the other's in each round.
  read -r small huge <<<"$(echo $("$root/bench/interleave.py" "$check_runs" \
    "env -C $scratch/d100 $palmaker $verb" "env -C $scratch/d100000 $palmaker $verb"))"
  r=$(ratio "$huge" "$small")
  line "${verb%% *} of one file, 100,000 files (ms; 100)" "$(ms "$huge")" "$(ms "$small")" "$r" "1.1" \
    "$(verdict "$r" 1.1)"
  small=$(cd "$scratch/d100" && instructions "$palmaker" $verb)
  huge=$(cd "$scratch/d100000" && instructions "$palmaker" $verb)
  r=$(ratio "$huge" "$small")
  line "${verb%% *} of one file, 100,000 (instr.; 100)" "$huge" "$small" "$r" "1.1" "$(verdict "$r" 1.1)"
done

# --- 2. start-up without the window's libraries ------------------------------
pal=$(median_s "$scratch" "$palmaker" --version)
plain=$(median_s "$scratch" "$plain_verb" --version)
r=$(ratio "$pal" "$plain")
line "--version (ms; plain C++ program)" "$(ms "$pal")" "$(ms "$plain")" "$r" "1.5" "$(verdict "$r" 1.5)"
pal_i=$(instructions "$palmaker" --version)
plain_i=$(instructions "$plain_verb" --version)
r=$(ratio "$pal_i" "$plain_i")
line "--version (instructions; plain)" "$pal_i" "$plain_i" "$r" "1.5" "$(verdict "$r" 1.5)"
echo "  (shared objects loaded: palmaker $(ldd "$palmaker" | wc -l), plain $(ldd "$plain_verb" | wc -l))"
cp "$presets/viridis.tnp" "$scratch/d100/v.tnp"
(cd "$scratch/d100" && "$palmaker" export v.tnp --format gpl -o v.gpl) || exit 1
pal=$(median_s "$scratch/d100" "$palmaker" export v.tnp --format gpl)
plain=$(median_s "$scratch/d100" "$plain_verb" cat v.tnp)
r=$(ratio "$pal" "$plain")
line "export per file (ms; plain cat)" "$(ms "$pal")" "$(ms "$plain")" "$r" "2" "$(verdict "$r" 2)"
pal_i=$(cd "$scratch/d100" && instructions "$palmaker" export v.tnp --format gpl)
plain_i=$(cd "$scratch/d100" && instructions "$plain_verb" cat v.tnp)
r=$(ratio "$pal_i" "$plain_i")
line "export per file (instructions; plain cat)" "$pal_i" "$plain_i" "$r" "2" "$(verdict "$r" 2)"
pal=$(median_s "$scratch/d100" "$palmaker" import v.gpl -o w.tnp --force)
plain=$(median_s "$scratch/d100" "$plain_verb" copy v.gpl w.gpl)
r=$(ratio "$pal" "$plain")
line "import per file (ms; plain safe copy)" "$(ms "$pal")" "$(ms "$plain")" "$r" "2" "$(verdict "$r" 2)"
pal_i=$(cd "$scratch/d100" && instructions "$palmaker" import v.gpl -o w.tnp --force)
plain_i=$(cd "$scratch/d100" && instructions "$plain_verb" copy v.gpl w.gpl)
r=$(ratio "$pal_i" "$plain_i")
line "import per file (instructions; plain copy)" "$pal_i" "$plain_i" "$r" "2" "$(verdict "$r" 2)"

# --- 3. render beside ImageMagick making the same picture from a PPM --------
if [ -n "$convert" ]; then
  (cd "$scratch/d100" && "$palmaker" render v.tnp --view black -o v.png &&
    "$convert" v.png v.ppm) || exit 1
  pal=$(median_s "$scratch/d100" "$palmaker" render v.tnp --view black -o out.png)
  im=$(median_s "$scratch/d100" "$convert" v.ppm im.png)
  r=$(ratio "$pal" "$im")
  line "render (ms; convert from PPM)" "$(ms "$pal")" "$(ms "$im")" "$r" "1.2" "$(verdict "$r" 1.2)"
  echo "  (bytes: palmaker $(stat -c %s "$scratch/d100/out.png"), convert $(stat -c %s "$scratch/d100/im.png"))"
else
  echo "render: ImageMagick's convert is not installed; figure left out"
fi

# --- 4. the check verb's growing part beside a plain reader -----------------
# Interleaved rounds (bench/interleave.py): the check and the plain reader at
# each size run one after the other in every round, so that a drift of the
# machine's speed between rounds hits both alike.
declare -A check plain_read
medians=$(cd "$scratch" && ANY_STATUS=1 "$root/bench/interleave.py" "$check_runs" \
  "$palmaker check d1000" "$plain_reader d1000" "$palmaker check d10000" "$plain_reader d10000" \
  "$palmaker check d100000" "$plain_reader d100000") || exit 1
read -r check[1000] plain_read[1000] check[10000] plain_read[10000] check[100000] \
  plain_read[100000] <<<"$(echo $medians)"
for span in "1000 10000" "10000 100000"; do
  read -r from to <<<"$span"
  grown=$(awk -v a="${check[$to]}" -v b="${check[$from]}" 'BEGIN { print a - b }')
  floor=$(awk -v a="${plain_read[$to]}" -v b="${plain_read[$from]}" 'BEGIN { print a - b }')
  r=$(ratio "$grown" "$floor")
  line "check, growth $from to $to files (ms; plain)" "$(ms "$grown")" "$(ms "$floor")" "$r" "1.2" \
    "$(verdict "$r" 1.2)"
done
# The user-space work per file, which the machine's load does not change.
per_file() {
  local a b
  a=$(instructions "$@" "$scratch/d1000")
  b=$(instructions "$@" "$scratch/d10000")
  awk -v a="$a" -v b="$b" 'BEGIN { printf "%.0f", (b - a) / 9000 }'
}
echo "  (instructions per file, 1,000 to 10,000 files: check $(per_file "$palmaker" check)," \
  "plain reader $(per_file "$plain_reader"))"
echo "  (check ms at 1,000 / 10,000 / 100,000: $(ms "${check[1000]}") / $(ms "${check[10000]}") /" \
  "$(ms "${check[100000]}"); plain reader: $(ms "${plain_read[1000]}") / $(ms "${plain_read[10000]}") /" \
  "$(ms "${plain_read[100000]}"))"
echo "(medians of $runs runs by hyperfine, those of the check and of one file of $check_runs interleaved"
echo " rounds; whole processes;"
echo " instructions by valgrind --tool=callgrind)"
echo "uptime: $(uptime)"
