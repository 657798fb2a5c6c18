#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehavior-
# Sanitizer, libFuzzer) in a build tree of their own and runs each for a
# given time: fuzz/run.sh SECONDS [TARGET...]
#
# The targets run side by side when there are cores for it (half the
# cores, at most one per target), else one after the other. Each grows a
# corpus of its own in the build tree from the seeds in fuzz/corpus; a
# failing input is kept there under artifacts/ and the run ends with
# status 1, as it does when a target ran no input. Environment:
# PALMAKER_FUZZ_BUILD (the build tree, default build-fuzz),
# PALMAKER_FUZZ_JOBS (targets at a time).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
FUZZ="$ROOT/fuzz"
BUILD=${PALMAKER_FUZZ_BUILD:-$ROOT/build-fuzz}

if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: fuzz/run.sh SECONDS [TARGET...]" >&2
  exit 2
fi
seconds=$1
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
  targets=(fuzz_list_fields fuzz_check_pal_file fuzz_read_pal_file fuzz_order_check fuzz_colour_files)

# Seeds and dictionary of each target.
seeds_of() {
  case $1 in
    fuzz_order_check) echo "$FUZZ/corpus/order" ;;
    fuzz_list_fields) echo "$FUZZ/corpus/palette $FUZZ/corpus/order" ;;
    fuzz_colour_files) echo "$FUZZ/corpus/colours" ;;
    *) echo "$FUZZ/corpus/palette" ;;
  esac
}
dict_of() {
  case $1 in
    fuzz_order_check) echo "$FUZZ/dict/order.dict" ;;
    fuzz_colour_files) echo "$FUZZ/dict/colours.dict" ;;
    *) echo "$FUZZ/dict/fields.dict" ;;
  esac
}

echo "== fuzz build ($BUILD)"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPALMAKER_FUZZ=ON -DPALMAKER_TESTS=OFF >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)" --target "${targets[@]}"

jobs=${PALMAKER_FUZZ_JOBS:-$(($(nproc) / 2))}
[ "$jobs" -ge 1 ] || jobs=1
[ "$jobs" -le ${#targets[@]} ] || jobs=${#targets[@]}

run_target() {
  local target=$1
  local corpus="$BUILD/corpus/$target" artifacts="$BUILD/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts" "$BUILD/logs"
  # shellcheck disable=SC2046
  "$BUILD/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -dict="$(dict_of "$target")" -artifact_prefix="$artifacts" \
    "$corpus" $(seeds_of "$target") >"$BUILD/logs/$target.log" 2>&1
}

echo "== fuzzing ${#targets[@]} targets for ${seconds} s each, $jobs at a time"
declare -A status
pending=("${targets[@]}")
while [ ${#pending[@]} -gt 0 ]; do
  batch=("${pending[@]:0:$jobs}")
  pending=("${pending[@]:$jobs}")
  declare -A pids=()
  for target in "${batch[@]}"; do
    run_target "$target" &
    pids[$target]=$!
  done
  for target in "${batch[@]}"; do
    if wait "${pids[$target]}"; then status[$target]=0; else status[$target]=$?; fi
  done
  unset pids
done

failed=0
for target in "${targets[@]}"; do
  log="$BUILD/logs/$target.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  if [ "${status[$target]}" -eq 0 ] && [ "${runs:-0}" -eq 0 ]; then
    failed=1
    printf '%-22s ran no input; see %s\n' "$target" "$log"
  elif [ "${status[$target]}" -eq 0 ]; then
    printf '%-22s %10s runs in %s s, nothing found\n' "$target" "${runs:-?}" "${time:-?}"
  else
    failed=1
    printf '%-22s FAILED (status %s) after %s runs; see %s\n' "$target" "${status[$target]}" \
      "${runs:-?}" "$log"
    grep -E 'fuzz invariant broken|ERROR: |SUMMARY: |Test unit written' "$log" | head -5 || true
  fi
done
exit $failed
