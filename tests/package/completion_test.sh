#!/usr/bin/env bash
# The bash completion file: every command, each command's options, the
# values of --format, --view, --scale and --lightness, the preset names, and the files
# each command takes.
# Usage: completion_test.sh COMPLETION_FILE
# Exits 77 (skipped) when bash-completion is not installed.
set -u
library=/usr/share/bash-completion/bash_completion
if [ ! -r "$library" ]; then
  echo "completion: bash-completion is not installed; skipped" >&2
  exit 77
fi
source "$library"
source "$1" || exit 1

scratch=$(mktemp -d "${TMPDIR:-/tmp}/palmaker-completion.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch pal0.tnp PAL1.TNP colours.gpl picture.png notes.txt sheet.svg paper.PDF
mkdir palettes

# What bash offers for the command line "$@", the last word being completed,
# sorted and on one line.
offers() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _palmaker palmaker "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' '
}

status=0
expect() {
  local want=$1
  shift
  local got
  got=$(offers "$@")
  if [ "$got" != "$want" ]; then
    echo "completion: '$*': offered '$got', expected '$want'" >&2
    status=1
  fi
}

expect "check export import plot preset render report tune " palmaker ""
expect "--help --version " palmaker --
expect "--format --help --output " palmaker export pal0.tnp --
expect "act gpl hex pal png " palmaker export pal0.tnp --format ""
expect "--description --force --help --output " palmaker import colours.gpl --
expect "--help --output --plain --scale --view " palmaker render pal0.tnp --
expect "black editor white " palmaker render pal0.tnp --view ""
expect "1 2 3 4 5 6 7 8 " palmaker render pal0.tnp --view black --scale ""
expect "--force --help --list --output " palmaker preset --
expect "cividis grey inferno magma plasma viridis " palmaker preset ""
expect "--help --json --min-delta-e " palmaker report pal0.tnp --
expect "--force --help --lightness --min-delta-e --output " palmaker tune pal0.tnp --
expect "any rises " palmaker tune pal0.tnp --lightness ""
expect "PAL1.TNP pal0.tnp palettes " palmaker tune ""
expect "--help " palmaker check --
expect "--columns --help --min-delta-e --output " palmaker plot pal0.tnp --
# Files: palette files for export, render, report and plot (either case),
# any file for import, PNGs for render's output and pictures for plot's,
# directories for check.
expect "PAL1.TNP pal0.tnp palettes " palmaker export ""
expect "PAL1.TNP pal0.tnp palettes " palmaker report pal0.tnp ""
expect "PAL1.TNP colours.gpl notes.txt pal0.tnp palettes paper.PDF picture.png sheet.svg " palmaker import ""
expect "palettes picture.png " palmaker render pal0.tnp -o ""
expect "PAL1.TNP pal0.tnp palettes " palmaker plot ""
expect "palettes paper.PDF picture.png sheet.svg " palmaker plot pal0.tnp -o ""
expect "PAL1.TNP pal0.tnp palettes " palmaker import colours.gpl -o ""
expect "palettes " palmaker check ""
exit $status
