# Installs the Debian packages the build and the tests need, when missing.
# Sourced by run.sh and test.sh.

# What building and running the program needs.
PALMAKER_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libpng-dev console-setup-linux
  liblcms2-dev libcli11-dev nlohmann-json3-dev
)

# What the tests, the package check and the fuzzers need besides.
PALMAKER_TEST_PACKAGES=(
  libgtest-dev googletest
  xvfb xdotool libx11-dev libxext-dev libxtst-dev x11-apps imagemagick
  clang libclang-rt-14-dev
  python3-matplotlib bash-completion
  lintian mandoc groff-base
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

# Configures and builds one build tree: palmaker_build DIR [cmake options...]
palmaker_build() {
  local dir=$1
  shift
  cmake -S "$PALMAKER_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}
