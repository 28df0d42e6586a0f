#!/usr/bin/env bash
# Builds the Debian packages (velkarn-demoshell, velkarn-helpbuild, libvelkarn-toolkit-dev, and
# libvelkarn-toolkit-doc from the architecture-independent part of the build) from
# the committed tree as a sponsor would: the upstream tarball velkarn-toolkit_<version>.orig.tar.gz
# made reproducibly from HEAD without debian/, the source package made of it and debian/, then
# `dpkg-source -x` of that .dsc and `dpkg-buildpackage -us -uc` in what it unpacks (source and
# binaries). lintian checks the result and must report no error and no warning, the source also
# with --pedantic. The source and binary packages, the .changes and .buildinfo files and the
# build's log end up in build/packages/.
#
#   scripts/build_packages.sh [--try-install | --cross ARCH]
#
# --try-install (as root, where none of the packages is installed yet) then installs them with
# apt-get install ./<package>.deb, runs demoshell from them in a tmux session of 80 x 25 up to
# Quit, builds examples/menu_demo against the -dev package with pkg-config and with CMake, checks
# the -doc package's reference and builds the tutorial's step 6 from it, runs the packages'
# autopkgtests (debian/tests) with `autopkgtest <changes> -- null`, and removes the
# packages again with dpkg -r.
#
# --cross ARCH (as root; e.g. arm64) instead cross-builds the architecture-dependent packages for
# ARCH without their tests (dpkg-buildpackage -a ARCH -Pcross,nocheck -B; the -doc package is the
# same for every architecture) into build/packages-ARCH/, after adding
# the architecture to dpkg and installing crossbuild-essential-ARCH and the package's build
# dependencies for ARCH (libncurses-dev:ARCH), and checks that the packages and their programs
# are ARCH's.
set -euo pipefail
cd "$(dirname "$0")/.."
source_root=$PWD

# As root (sudo) in a checkout of another user's, what this leaves under build/ becomes that
# user's, so that the next run as that user can replace it.
checkout_owner=$(stat -c %u:%g "$source_root")
output_dir=""
hand_back_output() {
  [[ $(id -u) -eq 0 && $checkout_owner != 0:0 ]] || return 0
  [[ -d $source_root/build ]] && chown "$checkout_owner" "$source_root/build"
  [[ -n $output_dir && -d $output_dir ]] && chown -R "$checkout_owner" "$output_dir"
  return 0
}
trap hand_back_output EXIT

try_install=false
cross_arch=""
case "${1-}" in
  "") ;;
  --try-install) try_install=true ;;
  --cross) cross_arch=${2-} ;;
  *) echo "usage: $0 [--try-install | --cross ARCH]" >&2; exit 2 ;;
esac
if [[ ${1-} == --cross && ! $cross_arch =~ ^[a-z0-9]+$ ]]; then
  echo "usage: $0 --cross ARCH (a Debian architecture, e.g. arm64)" >&2
  exit 2
fi

packages=(velkarn-demoshell velkarn-helpbuild libvelkarn-toolkit-dev libvelkarn-toolkit-doc)
installed_already() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
if $try_install; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "--try-install installs packages with dpkg: run it as root" >&2
    exit 2
  fi
  for package in "${packages[@]}"; do
    if installed_already "$package"; then
      echo "$package is installed already; --try-install would remove it afterwards" >&2
      exit 2
    fi
  done
fi

# What dpkg-buildpackage and lintian need, and the package's own build dependencies.
# build-essential is what dpkg-buildpackage checks for before anything else.
scripts/ensure_packages.sh git build-essential dpkg-dev debhelper lintian \
  cmake ninja-build pkgconf libncurses-dev g++ tmux \
  libgtest-dev libvterm-dev locales man-db groff-base ncurses-term doxygen autopkgtest

# The checkout may belong to another user than the one running this (sudo): it is the one asked for.
# A clone's upload-pack runs without the -c settings given to git, so it is given its own.
git_here() { git -c safe.directory="$source_root" "$@"; }
clone_here() {
  git_here clone --quiet --no-local \
    --upload-pack="git -c $(printf %q "safe.directory=$source_root/.git") upload-pack" \
    "$source_root" "$1"
}
if [[ -n $(git_here status --porcelain) ]]; then
  echo "note: uncommitted changes are not in the packages (they are built from HEAD)" >&2
fi

# The cross build for $cross_arch, from a clean clone of the committed tree like the native one:
# the build machine's tools and the target's libraries, the packages built without their tests
# (the target's programs do not run here), and each package and program checked to be the
# target's.
cross_build() {
  local arch=$1
  if [[ $(id -u) -ne 0 ]]; then
    echo "--cross installs packages with apt-get: run it as root" >&2
    exit 2
  fi
  local out=$source_root/build/packages-$arch
  output_dir=$out
  rm -rf "$out"
  mkdir -p "$out/work"
  local clone=$out/work/velkarn-toolkit
  clone_here "$clone"

  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    dpkg --add-architecture "$arch"
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update >"$out/apt.log" 2>&1 || { cat "$out/apt.log" >&2; exit 1; }
  # The cross compiler, and the target's C library and C++ run-time as packages of $arch, where
  # dpkg-shlibdeps looks for what the programs link.
  apt-get install -y --no-install-recommends "crossbuild-essential-$arch" \
    "libc6-dev:$arch" "libstdc++6:$arch" file >>"$out/apt.log" 2>&1 ||
    { cat "$out/apt.log" >&2; exit 1; }
  # Build-Depends as resolved for the target: libncurses-dev:$arch, the tools for this machine.
  apt-get build-dep -y --no-install-recommends -a "$arch" -P cross,nocheck "$clone" \
    >>"$out/apt.log" 2>&1 || { cat "$out/apt.log" >&2; exit 1; }

  echo "Cross-building the packages for $arch (log: build/packages-$arch/build.log)"
  if ! (cd "$clone" && DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS-}" \
        dpkg-buildpackage -a "$arch" -Pcross,nocheck -us -uc -B) >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log" >&2
    echo "the cross build for $arch failed" >&2
    exit 1
  fi
  mv "$out"/work/*.deb "$out"/work/*.changes "$out"/work/*.buildinfo "$out"/
  rm -rf "$out/work"

  # file names the machine a program is for.
  local expected
  case $arch in
    amd64) expected=x86-64 ;;
    arm64) expected=aarch64 ;;
    armhf | armel) expected=ARM ;;
    i386) expected=80386 ;;
    *) expected="" ;;
  esac
  local deb package_arch unpacked binary description
  for deb in "$out"/*.deb; do
    package_arch=$(dpkg-deb -f "$deb" Architecture)
    if [[ $package_arch != "$arch" ]]; then
      echo "$(basename "$deb") is for $package_arch, not $arch" >&2
      exit 1
    fi
    echo "$(basename "$deb"): Architecture $package_arch"
    [[ $deb == *-dbgsym_* ]] && continue
    unpacked=$out/unpacked/$(basename "$deb" .deb)
    mkdir -p "$unpacked"
    dpkg-deb -x "$deb" "$unpacked"
    while IFS= read -r binary; do
      description=$(file -b "$binary")
      echo "  ${binary#"$unpacked"}: $description"
      if [[ -n $expected && $description != *"$expected"* ]]; then
        echo "${binary#"$unpacked"} is not a program for $arch" >&2
        exit 1
      fi
    done < <(find "$unpacked" -type f -path '*/bin/*' | sort)
  done
  rm -rf "$out/unpacked"
  echo "cross build: the packages for $arch are in build/packages-$arch"
}
if [[ -n $cross_arch ]]; then
  cross_build "$cross_arch"
  exit 0
fi

out=$source_root/build/packages
output_dir=$out
rm -rf "$out"
mkdir -p "$out/work"
clone=$out/work/clone
clone_here "$clone"

version=$(dpkg-parsechangelog -l "$clone/debian/changelog" -S Version)
upstream_version=${version%-*}
name=velkarn-toolkit
orig=$out/work/${name}_$upstream_version.orig.tar.gz

# The upstream tarball: the tree of HEAD without debian/, with the time of the last commit that
# changed anything outside debian/ on every file, so that a packaging-only change leaves it as it
# was. git archive writes the files in its own fixed order, with fixed owners and modes; gzip -n
# leaves out the name and time of the tarball.
upstream_commit=$(git -C "$clone" log -1 --format=%H HEAD -- . ':(exclude)debian')
git -C "$clone" archive --format=tar --prefix="$name-$upstream_version/" "$upstream_commit" \
  -- . ':(exclude)debian' | gzip -n -9 >"$orig"

# The source package, made of the tarball and debian/ as they are in HEAD.
(cd "$out/work" && tar -xzf "$orig")
git -C "$clone" archive --format=tar HEAD debian | tar -x -C "$out/work/$name-$upstream_version"
(cd "$out/work" && dpkg-source -b "$name-$upstream_version") >"$out/source.log" 2>&1 ||
  { cat "$out/source.log" >&2; echo "dpkg-source -b failed" >&2; exit 1; }
rm -rf "$out/work/$name-$upstream_version" "$clone"
dsc=$out/work/${name}_$version.dsc

echo "Building the packages from $(basename "$dsc") (log: build/packages/build.log)"
(cd "$out/work" && dpkg-source -x "$dsc" unpacked) >"$out/build.log" 2>&1 ||
  { cat "$out/build.log" >&2; echo "dpkg-source -x failed" >&2; exit 1; }
if ! (cd "$out/work/unpacked" && dpkg-buildpackage -us -uc) >>"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "dpkg-buildpackage failed" >&2
  exit 1
fi
rm -rf "$out/work/unpacked"
mv "$out"/work/* "$out"/
rmdir "$out/work"
changes=("$out"/*.changes)

echo "lintian:"
lintian --fail-on error,warning --display-info "${changes[@]}"
lintian --fail-on error,warning,pedantic --pedantic --display-info "$out/$(basename "$dsc")"
echo "lintian: no errors, no warnings (and nothing pedantic on the source)"

# What each package holds, its directories and the debugging symbols left out.
for deb in "$out"/*.deb; do
  [[ $deb == *-dbgsym_* ]] && continue
  echo "$(basename "$deb"):"
  dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print "  " substr($6, 2)}'
done

$try_install || exit 0

# The packages installed, tried, and removed again on every way out of here.
scratch=$(mktemp -d)
session=velkarn-package-check-$$
cleanup() {
  tmux kill-session -t "$session" 2>/dev/null || true
  for package in "${packages[@]}"; do
    if installed_already "$package"; then dpkg -r "$package" >/dev/null || true; fi
  done
  rm -rf "$scratch"
  hand_back_output
}
trap cleanup EXIT

fail() {
  echo "try-install: $*" >&2
  exit 1
}

# apt, not dpkg -i: what the packages depend on comes too, as it does for a user.
debs=()
for package in "${packages[@]}"; do debs+=("$out/${package}_"*.deb); done
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${debs[@]}" \
  >"$scratch/apt-install.log" 2>&1 || { cat "$scratch/apt-install.log" >&2; fail "apt-get install failed"; }
echo "try-install: installed ${packages[*]}"

[[ $(man -w demoshell) == /usr/share/man/man1/demoshell.1.gz ]] || fail "man demoshell finds no page"
[[ $(man -w 5 velkarn.hlp) == /usr/share/man/man5/velkarn.hlp.5.gz ]] || fail "man 5 velkarn.hlp finds no page"

# helpbuild from velkarn-helpbuild writes the file velkarn-demoshell ships.
mkdir "$scratch/help"
(cd "$scratch/help" && helpbuild </dev/null >/dev/null) || fail "helpbuild failed"
cmp "$scratch/help/velkarn.hlp" /usr/share/velkarn-demoshell/velkarn.hlp ||
  fail "helpbuild writes another file than the package ships"

# demoshell from the package, in a terminal of 80 x 25, started where the help file is: the
# start-up report, Enter past it and the welcome window, Esc out of the Execute pull-down that
# opens by itself, Q for Quit and Y to confirm.
screen_shows() {
  local text=$1
  for _ in $(seq 50); do
    if tmux capture-pane -p -t "$session" 2>/dev/null | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  tmux capture-pane -p -t "$session" >&2 || true
  fail "the screen does not show '$text'"
}
tmux new-session -d -s "$session" -x 80 -y 25 -c "$scratch/help" \
  "TERM=xterm-256color demoshell; echo \$? >'$scratch/status'; sleep 5"
screen_shows "Help File Found"
screen_shows "Hit <Enter> to begin"
tmux send-keys -t "$session" Enter
tmux send-keys -t "$session" Enter
screen_shows "F10-Main Menu"
tmux send-keys -t "$session" Escape
sleep 0.3
tmux send-keys -t "$session" q
screen_shows "Quit?"
tmux send-keys -t "$session" y
for _ in $(seq 50); do [[ -s $scratch/status ]] && break; sleep 0.1; done
[[ $(cat "$scratch/status" 2>/dev/null) == 0 ]] || fail "demoshell did not end with status 0 on Quit"
echo "try-install: demoshell ran from the package and quit with status 0"

# The example program from the -dev package, built against it: with pkg-config and plain g++, and with CMake.
# The example as the -dev package ships it.
example=/usr/share/doc/libvelkarn-toolkit-dev/examples/menu_demo
# Its help header (and help file) from the packaged helpbuild, as the example's CMake does.
helpbuild -o "$scratch/velkarn.hlp" --header "$scratch/menu_demo_help.h" \
  "$example/menu_demo_help.txt" || fail "helpbuild does not write the example's help"
# shellcheck disable=SC2046  # the flags are words by design
g++ -I"$scratch" "$example/main.cpp" -o "$scratch/menu_demo" \
  $(pkg-config --static --cflags --libs velkarn-toolkit) ||
  fail "the example does not build with pkg-config"
cmake -S "$example" -B "$scratch/menu_demo_cmake" -G Ninja >/dev/null &&
  cmake --build "$scratch/menu_demo_cmake" >/dev/null || fail "the example does not build with CMake"
for binary in "$scratch/menu_demo" "$scratch/menu_demo_cmake/menu_demo"; do
  if "$binary" </dev/null 2>"$scratch/reason"; then fail "$binary without a terminal exited 0"; fi
  grep -qx 'menu_demo: standard input is not a terminal' "$scratch/reason" ||
    fail "$binary without a terminal: $(cat "$scratch/reason")"
done
echo "try-install: the example builds against libvelkarn-toolkit-dev with pkg-config and with CMake"

# The reference from the -doc package: its pages, and Debian's jQuery in place of Doxygen's copy.
reference=/usr/share/doc/libvelkarn-toolkit-doc/html
[[ -f $reference/index.html && -f $reference/group__screen.html ]] ||
  fail "libvelkarn-toolkit-doc has no reference in $reference"
[[ -L $reference/jquery.js && -f $reference/jquery.js ]] ||
  fail "$reference/jquery.js is no link to Debian's jQuery"
[[ -f /usr/share/doc/libvelkarn-toolkit-doc/examples/menu_demo/main.cpp ]] ||
  fail "libvelkarn-toolkit-doc has no examples"
# The tutorial's steps as the -doc package ships them (uncompressed, so that they build where they
# are copied): the last step before the tests, built with CMake as the tutorial says.
tutorial=/usr/share/doc/libvelkarn-toolkit-doc/tutorial
[[ -f /usr/share/doc/libvelkarn-toolkit-doc/tutorial.md && -f $tutorial/step6_files/people.cpp ]] ||
  fail "libvelkarn-toolkit-doc has no uncompressed tutorial"
cp -r "$tutorial/step6_files" "$scratch/tutorial_step6"
cmake -S "$scratch/tutorial_step6" -B "$scratch/tutorial_step6/build" -G Ninja >/dev/null &&
  cmake --build "$scratch/tutorial_step6/build" >/dev/null ||
  fail "the tutorial's step 6 does not build from libvelkarn-toolkit-doc"
if "$scratch/tutorial_step6/build/people6" </dev/null 2>"$scratch/reason"; then
  fail "the tutorial's people6 without a terminal exited 0"
fi
grep -qx 'people: standard input is not a terminal' "$scratch/reason" ||
  fail "the tutorial's people6 without a terminal: $(cat "$scratch/reason")"
echo "try-install: libvelkarn-toolkit-doc holds the reference, the examples and the tutorial (step 6 builds)"

# The packages' autopkgtests (debian/tests) on this machine, against what is installed.
echo "try-install: autopkgtest (log: build/packages/autopkgtest.log)"
if ! autopkgtest "${changes[@]}" -- null >"$out/autopkgtest.log" 2>&1; then
  tail -n 40 "$out/autopkgtest.log" >&2
  fail "autopkgtest failed"
fi
sed -n '/@@@@ summary/,/^autopkgtest \[/{/^autopkgtest \[/!p}' "$out/autopkgtest.log"

for package in "${packages[@]}"; do dpkg -r "$package" >/dev/null; done
for package in "${packages[@]}"; do
  state=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [[ -z $state || $state == not-installed ]] || fail "$package is left as '$state' after dpkg -r"
done
for file in /usr/bin/demoshell /usr/bin/helpbuild /usr/include/velkarn \
            /usr/share/velkarn-demoshell /usr/share/doc/libvelkarn-toolkit-dev/examples \
            /usr/share/doc/libvelkarn-toolkit-doc/html; do
  [[ ! -e $file ]] || fail "$file is left after dpkg -r"
done
echo "try-install: the packages removed, nothing left behind"
