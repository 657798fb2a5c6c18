#!/usr/bin/env bash
# Fails when a source folder includes a folder its row of tools/floors.txt
# does not name, when a row names a folder that is not on a floor below it,
# or when the floor table of docs/ARCHITECTURE.md states a row otherwise.
# Usage: tools/check_layers.sh [SRC_DIR]   (default: src beside this script)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
src=${1:-"$here/../src"}
table="$here/floors.txt"
docs="$here/../docs/ARCHITECTURE.md"
status=0

# The table: what each folder may include, and each folder's library.
declare -A allowed library
nested=()  # folders inside another folder, as platform/sdl
while read -r folder lib deps; do
  [ -z "$folder" ] || [ "${folder:0:1}" = "#" ] && continue
  [ "$deps" = "-" ] && deps=""
  for below in $deps; do
    if [ -z "${library[$below]+set}" ]; then
      echo "floors.txt: $folder names $below, which is not on a floor below it" >&2
      status=1
    fi
  done
  allowed[$folder]=$deps
  library[$folder]=$lib
  case $folder in */*) nested+=("$folder") ;; esac
done < "$table"

# The folder a path under src belongs to: platform/sdl/x.h -> platform/sdl.
folder_of() {
  local inner
  for inner in "${nested[@]}"; do
    case $1 in "$inner"/*) echo "$inner"; return ;; esac
  done
  case $1 in
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  [ "$rel" = main.cpp ] && continue
  own=$(folder_of "$rel")
  if [ -z "${allowed[$own]+set}" ]; then
    echo "$rel: folder '$own' has no row in tools/floors.txt" >&2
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

# The docs' row of each folder: | floor | `src/FOLDER/` | `LIBRARY` | `A`, `B` | holds |
for folder in "${!library[@]}"; do
  row=$(grep -F "| \`src/$folder/\` |" "$docs" || true)
  if [ -z "$row" ]; then
    echo "docs/ARCHITECTURE.md: no floor row for src/$folder/" >&2
    status=1
    continue
  fi
  IFS='|' read -r _ _ _ lib deps _ <<< "$row"
  lib=$(echo "$lib" | tr -d '` ')
  deps=$(echo "$deps" | tr -d '`,' | xargs)
  [ "$deps" = "-" ] && deps=""
  if [ "$lib" != "${library[$folder]}" ] || [ "$deps" != "$(echo ${allowed[$folder]})" ]; then
    echo "docs/ARCHITECTURE.md: the row of src/$folder/ says $lib over '$deps';" \
         "tools/floors.txt says ${library[$folder]} over '${allowed[$folder]}'" >&2
    status=1
  fi
done

[ $status -eq 0 ] && echo "layers: every include follows tools/floors.txt, and the docs state it"
exit $status
