#!/usr/bin/env bash
# cpack -G DEB builds a Debian package that holds exactly the files `cmake --install` puts under
# /usr, and the program in it runs.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
build="$1"

if ! command -v dpkg-deb >/dev/null; then
  echo "FAIL: dpkg-deb is missing; it is needed to read the package"
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The package and cpack's scratch folder go to the temporary folder, not into the build.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
packages=("$work/package"/*.deb)
check "cpack makes one package" 1 "${#packages[@]}"
package=${packages[0]}
[ -f "$package" ] || { echo "FAIL: no .deb in $work/package"; exit 1; }

if ! DESTDIR="$work/tree" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install into a DESTDIR"
  exit 1
fi
dpkg-deb -x "$package" "$work/unpacked" || { echo "FAIL: dpkg-deb -x $package"; exit 1; }

filesIn() { (cd "$1" && find . -type f | sort); }
check "the package holds the files of the install tree" "$(filesIn "$work/tree")" \
  "$(filesIn "$work/unpacked")"
# The programs are stripped in the package; every other file is copied as it is.
while read -r file; do
  case "$file" in ./usr/bin/*) continue ;; esac
  cmp -s "$work/tree/$file" "$work/unpacked/$file" || fail "$file differs in the package"
done < <(filesIn "$work/tree")

version=$("$work/unpacked/usr/bin/ballistics" --version)
check "the packaged program runs" 0 "$?"
check "package name" "ballistics" "$(dpkg-deb -f "$package" Package)"
check "package version is the program's" "$version" "ballistics $(dpkg-deb -f "$package" Version)"
# dpkg-shlibdeps names each library with the least version the programs need.
depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libstdc++6; do
  [[ ", $depends" =~ ", $library (>= "[0-9] ]] ||
    fail "Depends does not name $library with a version: '$depends'"
done
[ -n "$(dpkg-deb -f "$package" Maintainer)" ] || fail "the package names no maintainer"

# lintian holds the package to Debian's policy; any error fails, warnings are shown.
if command -v lintian >/dev/null; then
  report=$(lintian --tag-display-limit 0 "$package" 2>&1 | grep -v '^running with root privileges')
  [ -n "$report" ] && printf 'lintian says:\n%s\n' "$report"
  errors=$(printf '%s\n' "$report" | grep '^E: ')
  [ -z "$errors" ] || fail "lintian finds errors in the package"
else
  echo "lintian is not installed (scripts/install-deps.sh --test installs it): not run"
fi

finish "package checks passed"
