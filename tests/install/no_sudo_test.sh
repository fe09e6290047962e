#!/usr/bin/env bash
# ./run.sh as a normal user on a machine without sudo, the build tools missing: it names the
# packages to install as root and stops with status 1, before any apt or sudo is tried.
# Needs root to make the throwaway user; elsewhere it is skipped (status 77).
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
source="$1"

if [ "$(id -u)" -ne 0 ] || ! command -v useradd >/dev/null || ! command -v runuser >/dev/null; then
  echo "skipped: needs root, useradd and runuser"
  exit 77
fi

work=$(mktemp -d)
user="bnosudo$$"
trap 'userdel "$user" >/dev/null 2>&1; rm -rf "$work"' EXIT
useradd --no-create-home --home-dir "$work" --shell /bin/bash "$user" ||
  { echo "FAIL: useradd $user"; exit 1; }

# The two scripts in a folder the user may read; the clone may be in root's home.
mkdir -p "$work/clone/scripts"
cp "$source/run.sh" "$work/clone/"
cp "$source/scripts/install-deps.sh" "$work/clone/scripts/"

# A search path of the machine's commands without sudo, where dpkg-query knows no package, as
# on a fresh minimal system. apt-get answers, so that a call to it shows.
bin="$work/bin"
mkdir -p "$bin"
for command in /usr/local/bin/* /usr/bin/* /bin/* /usr/sbin/* /sbin/*; do
  name=${command##*/}
  [ -e "$bin/$name" ] || [ "$name" = sudo ] || ln -s "$command" "$bin/$name"
done
rm -f "$bin/dpkg-query" "$bin/apt-get"
printf '#!/bin/sh\necho "dpkg-query: no packages found matching $3" >&2\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/sh\necho "apt-get was called: $*"\nexit 100\n' >"$bin/apt-get"
chmod -R a+rX "$work"
chmod a+x "$bin/dpkg-query" "$bin/apt-get"

runuser -u "$user" -- env -i HOME="$work" PATH="$bin" bash "$work/clone/run.sh" \
  >"$work/out" 2>"$work/err" </dev/null
check "run.sh status without sudo" 1 "$?"
check "nothing on standard output" "" "$(cat "$work/out")"
errors=$(cat "$work/err")
expected="install-deps: these Debian packages are missing: cmake g++ make libcli11-dev nlohmann-json3-dev
install-deps: there is no sudo to install them with. Install them as root:
  apt-get install cmake g++ make libcli11-dev nlohmann-json3-dev
or run this command once as root."
check "the message names the packages and what to do" "$expected" "$errors"

finish "run.sh without sudo checks passed"
