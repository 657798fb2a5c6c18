#!/usr/bin/env bash
# Fails when a source folder includes a folder above it, or a peer it must
# not know. The floors, lowest first (docs/ARCHITECTURE.md):
#   palette             the palette's basic rules (one leaf header)
#   platform            the machine                (over palette)
#   platform/sdl        the window back end      (over platform)
#   toolkit             the forms toolkit        (over platform)
#   mouse, colour       services over the machine
#   core                palette files, order file, lists' data, start-up check rules
#   forms               the forms of the list screen
#   editor, viewer      the graphics tools (peers: neither includes the other)
#   app                 start-up and the mode loop
#   interchange         colour files of other programs (over core)
#   plot                pictures of how palettes read (over colour)
#   cli                 the command line's verbs
# src/main.cpp stands above them all.
# Usage: tools/check_layers.sh [SRC_DIR]   (default: src beside this script)
set -euo pipefail
src=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src"}

# What each folder may include besides itself.
declare -A allowed=(
  [palette]=""
  [platform]="palette"
  [toolkit]="palette platform"
  [platform/sdl]="palette platform"
  [mouse]="palette platform toolkit"
  [colour]="palette"
  [core]="palette platform mouse colour"
  [forms]="palette platform toolkit mouse colour core"
  [editor]="palette platform toolkit mouse colour core forms"
  [viewer]="palette platform toolkit mouse colour core forms"
  [app]="palette platform toolkit mouse colour core forms editor viewer"
  [interchange]="palette platform colour core"
  [plot]="palette platform colour"
  [cli]="palette platform toolkit mouse colour core forms editor viewer app interchange plot"
)

# The folder a header belongs to: platform/sdl/x.h -> platform/sdl.
folder_of() {
  case $1 in
    platform/sdl/*) echo platform/sdl ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  [ "$rel" = main.cpp ] && continue
  own=$(folder_of "$rel")
  if [ -z "${allowed[$own]+set}" ]; then
    echo "$rel: folder '$own' has no floor in tools/check_layers.sh" >&2
    status=1
    continue
  fi
  while IFS= read -r line; do
    header=${line#*\"}
    header=${header%%\"*}
    target=$(folder_of "$header")
    [ -z "$target" ] || [ "$target" = "$own" ] && continue
    case " ${allowed[$own]} " in
      *" $target "*) ;;
      *)
        echo "$rel includes $header: $own may not include $target" >&2
        status=1
        ;;
    esac
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)

[ $status -eq 0 ] && echo "layers: no folder includes one above it"
exit $status
