# Installs the Debian packages the build and the tests need, when missing.
# Sourced by run.sh and test.sh.

# What building and running the program needs.
PALMAKER_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libpng-dev console-setup-linux
  liblcms2-dev libcli11-dev nlohmann-json3-dev
  libcairo2-dev libfontconfig-dev fonts-dejavu-core
)

# What the tests, the package check, the fuzzers and test.sh's report of
# skipped tests need besides.
PALMAKER_TEST_PACKAGES=(
  libgtest-dev googletest
  xvfb xdotool libx11-dev libxext-dev libxtst-dev x11-apps imagemagick
  clang libclang-rt-14-dev
  python3 python3-matplotlib bash-completion
  lintian mandoc groff-base
  librsvg2-bin poppler-utils
)

# The options of a tree that builds the program and its tests (test.sh,
# scripts/update-docs-pictures.sh), set in full so that an earlier
# configuration of the same tree cannot leave one otherwise.
PALMAKER_TEST_OPTIONS=(
  -DPALMAKER_TESTS=ON -DPALMAKER_SANITIZE=OFF -DPALMAKER_FUZZ=OFF -DPALMAKER_HARDENING=ON
)

# palmaker_install_deps [PACKAGE...]: installs the given packages (by default
# PALMAKER_PACKAGES) that are missing.
palmaker_install_deps() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PALMAKER_PACKAGES[@]}")
  local missing=()
  local pkg
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures one build tree: palmaker_configure DIR [cmake options...]
palmaker_configure() {
  local dir=$1
  shift
  cmake -S "$PALMAKER_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# Configures and builds every target of one build tree:
# palmaker_build DIR [cmake options...]
palmaker_build() {
  palmaker_configure "$@"
  cmake --build "$1" --parallel "$(nproc)"
}
