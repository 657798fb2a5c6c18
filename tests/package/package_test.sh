#!/usr/bin/env bash
# The install and the Debian package of a build tree:
# - cmake --install puts bin/palmaker, the window module
#   (lib/palmaker/modules/palmaker-window.so), share/man/man1/palmaker.1.gz and the
#   bash completion (share/bash-completion/completions/palmaker) in the
#   prefix, and the manual page formats without warnings from groff or
#   mandoc -Tlint, in source lines under 80 columns;
# - the executable itself does not load SDL2 (only the module does);
# - cpack builds palmaker_*.deb into the build tree, whose Depends names
#   runtime libraries only (no -dev package) and the font plot loads, on
#   which lintian --pedantic reports nothing but the documented override,
#   whose changelog's latest entry is the package's version, and which
#   apt-get would install;
# - the packaged palmaker, unpacked with dpkg -x into a scratch root, reports
#   the package's version, starts under Xvfb, and ends with status 0 when its
#   window is asked to close.
# Usage: package_test.sh BUILD_DIR WM_CLOSE
# Exits 77 (skipped) after the package checks when Xvfb or xdotool is missing.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

build_dir=$(realpath -e "$1") || exit 1
wm_close=$2

fail() {
  echo "package: $*" >&2
  exit 1
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/palmaker-package.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT

# --- cmake --install -------------------------------------------------------
prefix="$scratch/prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
[ -x "$prefix/bin/palmaker" ] || fail "no executable bin/palmaker in the install prefix"
[ -f "$prefix/lib/palmaker/modules/palmaker-window.so" ] ||
  fail "no window module lib/palmaker/modules/palmaker-window.so in the install prefix"
ldd "$prefix/bin/palmaker" | grep -q libSDL2 && fail "bin/palmaker loads SDL2 before its window starts"
ldd "$prefix/lib/palmaker/modules/palmaker-window.so" | grep -q libSDL2 || fail "the window module does not link SDL2"
# Without its module the program says so, on one line, with status 1.
mkdir "$scratch/alone" && cp "$prefix/bin/palmaker" "$scratch/alone/"
alone_err=$(cd "$scratch" && "$scratch/alone/palmaker" 2>&1 >/dev/null)
alone_status=$?
[ "$alone_status" -eq 1 ] && [ "$(echo "$alone_err" | wc -l)" -eq 1 ] &&
  echo "$alone_err" | grep -q "^palmaker: cannot open a window: no palmaker-window.so" ||
  fail "without its window module palmaker said '$alone_err' (status $alone_status)"
man_page="$prefix/share/man/man1/palmaker.1.gz"
[ -f "$man_page" ] || fail "no share/man/man1/palmaker.1.gz in the install prefix"
warnings=$(zcat "$man_page" | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "the manual page has groff warnings: $warnings"
zcat "$man_page" | groff -man -Tutf8 2>/dev/null | grep -q "palmaker" ||
  fail "the manual page renders without the program's name"
lint=$(zcat "$man_page" | mandoc -Tlint -W style 2>&1)
[ -z "$lint" ] || fail "mandoc -Tlint finds fault with the manual page: $lint"
long=$(zcat "$man_page" | awk 'length > 79 { print NR ": " length " columns" }')
[ -z "$long" ] || fail "manual page source lines of 80 columns or more: $long"
completion="$prefix/share/bash-completion/completions/palmaker"
[ -f "$completion" ] || fail "no share/bash-completion/completions/palmaker in the install prefix"
bash -n "$completion" || fail "the bash completion file does not parse"

# --- the Debian package ----------------------------------------------------
rm -f "$build_dir"/palmaker_*.deb
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$build_dir" \
  >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$build_dir"/palmaker_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack wrote no single palmaker_*.deb"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = palmaker ] || fail "the package is not named palmaker"
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || fail "the package declares no dependencies"
names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/([^)]*)//; s/:any$//' | tr -d ' ' | sed '/^$/d')
echo "$names" | grep -qx 'libsdl2-2.0-0' || fail "Depends lacks libsdl2-2.0-0: $depends"
echo "$names" | grep -qx 'libc6' || fail "Depends lacks libc6: $depends"
echo "$names" | grep -qx 'fonts-dejavu-core' || fail "Depends lacks fonts-dejavu-core: $depends"
# A runtime library is a package of Debian's "libs" section; -dev packages
# are in "libdevel". The one font package is plot's.
while read -r name; do
  case $name in
    *-dev | *-dev-* | *-dbg) fail "Depends names a build-time package: $name" ;;
  esac
  [ "$name" = fonts-dejavu-core ] && continue
  section=$(dpkg-query -W -f='${Section}' "$name" 2>/dev/null)
  [ -n "$section" ] ||
    section=$(apt-cache show --no-all-versions "$name" 2>/dev/null | sed -n 's/^Section: //p')
  case $section in
    libs | */libs) ;;
    *) fail "Depends names $name (section '${section:-unknown}'), not a runtime library" ;;
  esac
done <<<"$names"

contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for path in ./usr/bin/palmaker ./usr/lib/palmaker/modules/palmaker-window.so ./usr/share/man/man1/palmaker.1.gz \
  ./usr/share/bash-completion/completions/palmaker; do
  echo "$contents" | grep -qx "$path" || fail "the package lacks $path"
done
# Debian's own check: nothing at all, with every tag shown, but the overrides
# the package documents. The overrides for machine code that happens to read
# as a misspelt word may go unused as the code changes; the help text's own
# spelling may not.
lintian --pedantic --display-info --fail-on none "$deb" >"$scratch/lintian.log" 2>&1 ||
  fail "lintian did not run: $(cat "$scratch/lintian.log")"
tags=$(grep -v 'running with root privileges' "$scratch/lintian.log" |
  awk '!(/unused-override spelling-error-in-binary/ && !/rememebered/)')
[ -z "$tags" ] || fail "lintian --pedantic reports: $tags"
if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  apt-get install --simulate --no-install-recommends "$deb" >"$scratch/apt.log" 2>&1 ||
    { cat "$scratch/apt.log" >&2; fail "apt-get would not install $deb"; }
fi

root="$scratch/root"
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
packaged="$root/usr/bin/palmaker"
zcat "$root/usr/share/doc/palmaker/changelog.gz" >"$scratch/changelog" ||
  fail "the package has no readable usr/share/doc/palmaker/changelog.gz"
changelog_version=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version) ||
  fail "dpkg-parsechangelog cannot read the package's changelog"
[ "$changelog_version" = "$version" ] ||
  fail "the changelog's latest entry is $changelog_version, the package $version"
[ "$("$packaged" --version | head -n 1)" = "palmaker $version" ] ||
  fail "the packaged palmaker --version begins with '$("$packaged" --version | head -n 1)', not 'palmaker $version'"

# --- the packaged program in a window ----------------------------------------
if ! e2e_have_tools; then
  echo "$(basename "$deb") built and checked; Xvfb or xdotool missing, window not tried"
  exit 77
fi
e2e_init "$packaged" "$wm_close" || exit 1
trap 'e2e_cleanup; rm -rf "$scratch"' EXIT
e2e_open_in_empty_dir || exit 1
sleep 1
e2e_screenshot "$E2E_TMP/shot.png" || exit 1
e2e_not_all_black "$E2E_TMP/shot.png" || fail "the packaged palmaker's window shows nothing but black"
e2e_close || exit 1
e2e_wait_exit 5 || exit 1
if [ "$E2E_STATUS" -ne 0 ]; then
  cat "$E2E_TMP/palmaker.err" >&2
  fail "the packaged palmaker ended with status $E2E_STATUS after the close request"
fi
echo "$(basename "$deb") ($depends) installs, starts and closes with status 0"
