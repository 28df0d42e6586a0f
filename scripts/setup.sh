#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when some are missing
# (scripts/ensure_packages.sh: apt-get as root, through sudo otherwise, or the line to run).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  build-essential  # dpkg-buildpackage (scripts/build_packages.sh) stops without it
  debootstrap  # scripts/fresh_debian_check.sh, the packages' release check on a fresh bookworm
  libncurses-dev ncurses-base ncurses-term
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libvterm-dev tmux
  clang libclang-rt-dev clang-format clang-tidy
  python3-pyte valgrind
  asciinema  # plays docs/demoshell.cast in its test (tests/recording)
  dialog whiptail
  man-db groff-base
  locales  # the sources localedef makes the tests' Latin-1 and KOI8-R locales from
  doxygen  # the API reference, which the test build makes (docs/reference/)
)
# The web page's build and test (scripts/web_test.sh): emscripten, Debian's chromium and a font
# with the line-drawing glyphs; npm only where node came without it.
packages+=(emscripten chromium fonts-dejavu-core nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

exec "$(dirname "$0")/ensure_packages.sh" "${packages[@]}"
