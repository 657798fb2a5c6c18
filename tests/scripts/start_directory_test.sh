#!/usr/bin/env bash
# run.sh's palette directory, checked before anything is built: an existing
# directory is taken as it is, an absent one is created when its parent
# exists (saying so in one line), anything else fails at once with a
# message naming what is wrong.
# Usage: start_directory_test.sh SOURCE_DIR
set -u
root=$(realpath -e "$1") || exit 1
source "$root/scripts/start_directory.sh"

scratch=$(realpath -e "$(mktemp -d "${TMPDIR:-/tmp}/palmaker-start.XXXXXX")") || exit 1
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# case NAME ARGUMENT STATUS PRINTED MESSAGE: runs palmaker_start_directory
# ARGUMENT in $scratch and compares its status, its standard output and its
# standard error ("" for none).
case_of() {
  local name=$1 argument=$2 status=$3 printed=$4 message=$5
  local out err got=0
  out=$(cd "$scratch" && palmaker_start_directory "$argument" 2>"$scratch/err") || got=$?
  err=$(cat "$scratch/err")
  [ "$got" -eq "$status" ] || fail "$name: status $got, not $status"
  [ "$out" = "$printed" ] || fail "$name: printed '$out', not '$printed'"
  if [ -z "$message" ]; then
    [ -z "$err" ] || fail "$name: said '$err'"
  else
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$name: said more than one line: $err"
    [ "$err" = "$message" ] || fail "$name: said '$err', not '$message'"
  fi
}

mkdir "$scratch/palettes"
: >"$scratch/file"
case_of "an existing directory" "$scratch/palettes" 0 "$scratch/palettes" ""
case_of "a relative name" palettes 0 "$scratch/palettes" ""
case_of "an absent directory" "$scratch/new" 0 "$scratch/new" "run.sh: created the directory $scratch/new"
[ -d "$scratch/new" ] || fail "an absent directory: not created"
case_of "an absent parent" "$scratch/none/new" 1 "" \
  "run.sh: cannot start in $scratch/none/new: $scratch/none is not a directory"
[ ! -e "$scratch/none" ] || fail "an absent parent: something was created"
case_of "a file" "$scratch/file" 1 "" "run.sh: $scratch/file is not a directory"
case_of "below a file" "$scratch/file/new" 1 "" \
  "run.sh: cannot start in $scratch/file/new: $scratch/file is not a directory"

# run.sh itself checks before it installs or builds anything: it ends at
# once, with the message and nothing else.
start=$SECONDS
status=0
out=$("$root/run.sh" "$scratch/none/new" 2>"$scratch/err") || status=$?
[ "$status" -eq 1 ] || fail "run.sh: status $status, not 1"
[ -z "$out" ] || fail "run.sh printed: $out"
[ "$(cat "$scratch/err")" = "run.sh: cannot start in $scratch/none/new: $scratch/none is not a directory" ] ||
  fail "run.sh said: $(cat "$scratch/err")"
[ $((SECONDS - start)) -le 5 ] || fail "run.sh took $((SECONDS - start)) s to fail"

[ "$failures" -eq 0 ] || exit 1
echo "start directory: every case as expected"
