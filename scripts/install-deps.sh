#!/usr/bin/env bash
# Installs, from Debian's packages, whatever this machine lacks to build and test the program.
#   --test  the fuzzing compiler and the manual page checker
#   --web   emscripten, Node and npm for the WebAssembly build and the page, Chromium to test it
set -euo pipefail

packages=(cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev)
for group in "$@"; do
  case "$group" in
    --test) packages+=(clang libclang-rt-14-dev groff-base man-db) ;;
    --web)
      packages+=(emscripten nodejs chromium)
      # Node from another source may bring its own npm; Debian's would conflict with it.
      command -v npm >/dev/null || packages+=(npm) ;;
    *) echo "install-deps.sh: unknown group '$group'" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
