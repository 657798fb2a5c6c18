#!/usr/bin/env bash
# Installs what is missing, builds, and starts the palette maker in a palette
# directory (the current directory by default): ./run.sh [DIRECTORY]
set -euo pipefail
PALMAKER_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$PALMAKER_ROOT/scripts/deps.sh"

target_dir=$(realpath "${1:-.}")
palmaker_install_deps
palmaker_build "$PALMAKER_ROOT/build" -DPALMAKER_TESTS=OFF
cd "$target_dir"
exec "$PALMAKER_ROOT/build/palmaker"
