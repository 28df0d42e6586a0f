#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when some are missing.
# As root it runs apt-get itself, with sudo where sudo is there; otherwise it prints the
# one apt-get line needed and stops.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libncurses-dev ncurses-base ncurses-term
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libvterm-dev tmux
  clang libclang-rt-dev
  python3-pyte valgrind
  dialog whiptail
)
# The web page's build and test (scripts/web_test.sh): emscripten, Debian's chromium and a font
# with the line-drawing glyphs; npm only where node came without it.
packages+=(emscripten chromium fonts-dejavu-core nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if [ "$(id -u)" -eq 0 ]; then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
else
  echo "These packages are missing; install them as root with:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
