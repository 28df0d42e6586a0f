#!/usr/bin/env bash
# The release check of the packages on a fresh Debian 12 system: debootstraps bookworm (the
# default variant, what a fresh install holds) into DIR (build/fresh-bookworm unless named),
# mounts /proc, /dev and /dev/pts in it, puts a clean `git archive` of HEAD in the home of a
# normal user there (a one-commit repository of that tree, as the package script builds from
# the committed tree), and runs in it the README's commands for the packages:
#
#   as root:       scripts/build_packages.sh --try-install
#   as the user:   scripts/build_packages.sh
#   as root:       scripts/build_packages.sh --cross arm64
#
# The package script installs what it needs itself (a fresh system has no sudo, so the root runs
# come first). Each run's output is in DIR-logs/, with the package script's logs of it. Needs
# root (debootstrap, chroot, mounts); too slow for the test suite, it is run by hand before a
# release.
#
#   sudo scripts/fresh_debian_check.sh [--reuse] [--mirror URL] [DIR]
#
# --reuse keeps the system in DIR if one is there (a second run then tries the project's
# changes without debootstrapping again); without it DIR is made anew. The mirror is the one
# this machine's apt sources use for bookworm, or deb.debian.org.
set -euo pipefail
cd "$(dirname "$0")/.."
source_root=$PWD

reuse=false
mirror=""
root_dir=""
while [[ $# -gt 0 ]]; do
  case $1 in
    --reuse) reuse=true ;;
    --mirror) mirror=${2-}; shift ;;
    -*) echo "usage: $0 [--reuse] [--mirror URL] [DIR]" >&2; exit 2 ;;
    *) root_dir=$1 ;;
  esac
  shift
done
if [[ $(id -u) -ne 0 ]]; then
  echo "$0 debootstraps and mounts: run it as root" >&2
  exit 2
fi
scripts/ensure_packages.sh debootstrap git
root_dir=$(realpath -m "${root_dir:-build/fresh-bookworm}")
if [[ $root_dir == / ]]; then
  echo "$0: the system goes into a directory of its own, not /" >&2
  exit 2
fi
logs=$root_dir-logs
user=builder
suite=bookworm

# The URI of this machine's apt sources that carries SUITE (one-line sources.list entries and
# deb822 .sources files alike).
host_uri_for() {
  local wanted=$1 file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] || continue
    awk -v s="$wanted" '$1 == "deb" { i = 2; if ($i ~ /^\[/) while ($i !~ /\]$/) i++;
      if ($i ~ /^\[/) i++; if ($(i + 1) == s) { print $i; exit } }' "$file"
  done | head -n 1 | grep . && return 0
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    awk -v s="$wanted" 'BEGIN { RS = ""; FS = "\n" } {
      uri = ""; hit = 0; deb = 0
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^URIs:/) { split($i, w, " "); uri = w[2] }
        if ($i ~ /^Types:/ && $i ~ /(^|[ \t])deb([ \t]|$)/) deb = 1
        if ($i ~ /^Suites:/) { n = split($i, w, " "); for (j = 2; j <= n; j++) if (w[j] == s) hit = 1 }
      }
      if (deb && hit && uri != "") { print uri; exit } }' "$file"
  done | head -n 1 | grep .
}
if [[ -z $mirror ]]; then
  mirror=$(host_uri_for "$suite" || echo http://deb.debian.org/debian)
fi
security=$(host_uri_for "$suite-security" || true)

mounted_under() { findmnt -rn -o TARGET | awk -v d="$root_dir/" 'index($0 "/", d) == 1'; }
unmount_all() {
  local target pid
  for pid in /proc/[0-9]*; do
    if [[ $(readlink "$pid/root" 2>/dev/null) == "$root_dir" ]]; then
      echo "fresh-debian: left running in the system: $(tr '\0' ' ' 2>/dev/null <"$pid/cmdline")" >&2
    fi
  done
  for target in dev/pts dev proc; do
    if mountpoint -q "$root_dir/$target"; then
      umount "$root_dir/$target" || umount -l "$root_dir/$target" || true
    fi
  done
}

if [[ -n $(mounted_under) ]]; then
  echo "something is mounted under $root_dir already:" >&2
  mounted_under >&2
  exit 1
fi

started=$SECONDS
elapsed() { echo "$(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"; }
mkdir -p "$logs"

if $reuse && [[ -f $root_dir/etc/debian_version ]]; then
  echo "fresh-debian: reusing the system in $root_dir (Debian $(cat "$root_dir/etc/debian_version"))"
else
  rm -rf "$root_dir" "$logs"
  mkdir -p "$logs"
  echo "fresh-debian: debootstrap $suite from $mirror into $root_dir (log: $logs/debootstrap.log)"
  if ! debootstrap "$suite" "$root_dir" "$mirror" >"$logs/debootstrap.log" 2>&1; then
    tail -n 30 "$logs/debootstrap.log" >&2
    echo "debootstrap failed" >&2
    exit 1
  fi
  # The sources of a fresh install: the release with its updates and the security archive.
  {
    echo "deb $mirror $suite main"
    echo "deb $mirror $suite-updates main"
    if [[ -n $security ]]; then echo "deb $security $suite-security main"; fi
  } >"$root_dir/etc/apt/sources.list"
  chroot "$root_dir" useradd --create-home --shell /bin/bash "$user"
  echo "fresh-debian: debootstrap done after $(elapsed)"
fi
cp /etc/resolv.conf "$root_dir/etc/resolv.conf"

trap unmount_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
mount -t proc proc "$root_dir/proc"
mount --bind /dev "$root_dir/dev"
mount --bind /dev/pts "$root_dir/dev/pts"

# The committed tree, as a clean one-commit repository of the user's.
home=$root_dir/home/$user
tree=$home/velkarn-toolkit
rm -rf "$tree"
mkdir -p "$tree"
git -C "$source_root" archive --format=tar HEAD | tar -x -C "$tree"
head_commit=$(git -C "$source_root" rev-parse --short HEAD)
(
  cd "$tree"
  export GIT_AUTHOR_NAME=fresh-debian GIT_AUTHOR_EMAIL=fresh-debian@localhost
  export GIT_COMMITTER_NAME=fresh-debian GIT_COMMITTER_EMAIL=fresh-debian@localhost
  GIT_AUTHOR_DATE=$(git -C "$source_root" log -1 --format=%aI HEAD)
  GIT_COMMITTER_DATE=$GIT_AUTHOR_DATE
  export GIT_AUTHOR_DATE GIT_COMMITTER_DATE
  git init --quiet --initial-branch=main
  git add --all
  git -c commit.gpgsign=false commit --quiet --message "The tree of $head_commit"
)
chroot "$root_dir" chown -R "$user:$user" "/home/$user/velkarn-toolkit"

# A login's environment, no more: nothing of this machine's leaks in.
in_chroot() {
  local who=$1 name=$2 home_dir=/root
  shift 2
  [[ $who == "$user" ]] && home_dir=/home/$user
  echo "fresh-debian: [$who] $* (log: $logs/$name.log)"
  local step_started=$SECONDS status=0
  chroot "$root_dir" runuser -u "$who" -- env -i HOME="$home_dir" USER="$who" \
      LOGNAME="$who" LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      bash -c 'cd /home/'"$user"'/velkarn-toolkit && "$@"' bash "$@" >"$logs/$name.log" 2>&1 ||
    status=$?
  # The package script's own logs (the build's, lintian's, autopkgtest's) beside the run's.
  rm -rf "${logs:?}/$name"
  mkdir -p "$logs/$name"
  (cd "$tree/build" 2>/dev/null &&
    find . -maxdepth 2 -path './packages*/*.log' -exec cp --parents -t "$logs/$name" {} +) || true
  if [[ $status -ne 0 ]]; then
    tail -n 40 "$logs/$name.log" >&2
    echo "fresh-debian: [$who] $* failed after $(((SECONDS - step_started) / 60)) min" >&2
    exit 1
  fi
  echo "fresh-debian: [$who] done in $(((SECONDS - step_started) / 60)) min $(((SECONDS - step_started) % 60)) s"
}
in_chroot root try-install scripts/build_packages.sh --try-install
in_chroot "$user" build-as-user scripts/build_packages.sh
in_chroot root cross-arm64 scripts/build_packages.sh --cross arm64
echo "fresh-debian: all passed on a fresh $suite after $(elapsed)"
