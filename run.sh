#!/usr/bin/env bash
# Installs what is missing, builds the program in build-run/ (a tree of its
# own: test.sh builds the tests in others), and starts the palette maker in a
# palette directory (the current directory by default): ./run.sh [DIRECTORY]
# A DIRECTORY that does not exist is created when its parent does.
set -euo pipefail
PALMAKER_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$PALMAKER_ROOT/scripts/deps.sh"
source "$PALMAKER_ROOT/scripts/start_directory.sh"

# Before the build, so that a wrong argument fails at once.
target_dir=$(palmaker_start_directory "${1:-.}")
palmaker_install_deps
palmaker_configure "$PALMAKER_ROOT/build-run" -DPALMAKER_TESTS=OFF -DPALMAKER_SANITIZE=OFF -DPALMAKER_FUZZ=OFF
cmake --build "$PALMAKER_ROOT/build-run" --parallel "$(nproc)" --target palmaker
echo "Starting palmaker in $target_dir"
cd "$target_dir"
exec "$PALMAKER_ROOT/build-run/palmaker"
