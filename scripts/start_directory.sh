# shellcheck shell=bash
# The directory run.sh starts palmaker in. Sourced by run.sh.

# palmaker_start_directory DIR: prints DIR as an absolute path when it is a
# directory; creates it when only its parent exists, saying so in one line
# on standard error; else says why on standard error and fails.
palmaker_start_directory() {
  local dir=$1
  if [ -d "$dir" ]; then
    realpath -e -- "$dir"
    return
  fi
  if [ -e "$dir" ] || [ -L "$dir" ]; then
    echo "run.sh: $dir is not a directory" >&2
    return 1
  fi
  local parent
  parent=$(dirname -- "$dir")
  if [ ! -d "$parent" ]; then
    echo "run.sh: cannot start in $dir: $parent is not a directory" >&2
    return 1
  fi
  mkdir -- "$dir" || return 1
  echo "run.sh: created the directory $dir" >&2
  realpath -e -- "$dir"
}
