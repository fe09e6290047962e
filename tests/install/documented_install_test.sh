#!/usr/bin/env bash
# The README's install into ~/.local, run as written in a clean environment with a home of its
# own: its cmake --install line, then its PATH line; after it the shell finds both commands
# and man finds the page, also with the README's MANPATH line, and the README's next commands
# run. Without the PATH line the program is not found, so the test shows what it is for.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
build="$1"
readme="$2"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home"

. "$(dirname "${BASH_SOURCE[0]}")/marked_blocks.sh"
extractMarkdown "$readme" "$work/blocks"
# The first fenced block after "<!-- commands: NAME -->".
block() {  # name
  cat "$work/blocks/commands: $1.1" 2>/dev/null
}
installBlock=$(block install)
pathBlock=$(block path)
manpathBlock=$(block manpath)
afterBlock=$(block "after install")
for name in install path manpath "after install"; do
  [ -n "$(block "$name")" ] || fail "the README has no block marked 'commands: $name'"
done
[ "$failures" -eq 0 ] || finish ""

# A shell as a new user has it: no PATH entry under the home, no MANPATH.
cleanShell() {  # script
  env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 MANWIDTH=80 bash -c "$1"
}

# The install line of the block, with the build folder of this test for build/.
installLine=$(printf '%s\n' "$installBlock" | grep '^cmake --install build ' | sed 's/ *#.*//')
[ -n "$installLine" ] || fail "the install block has no 'cmake --install build' line"
installLine=${installLine/cmake --install build /cmake --install \"$build\" }
cleanShell "$installLine" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "the README's install line failed: $installLine"; }
[ -x "$home/.local/bin/ballistics" ] || fail "the install line put no program in ~/.local/bin"

check "before the PATH lines the shell does not find ballistics" "" \
  "$(cleanShell 'command -v ballistics')"

expected="$home/.local/bin/ballistics"$'\n'"$home/.local/bin/ballistics-dragfit"$'\n'
expected+="$home/.local/share/man/man1/ballistics.1.gz"
for lines in "$pathBlock" "$pathBlock"$'\n'"$manpathBlock"; do
  found=$(cleanShell "$lines"$'\n''command -v ballistics ballistics-dragfit; man -w ballistics')
  check "after '${lines//$'\n'/; }' both commands and the page are found" "$expected" "$found"
done
pageName=$(cleanShell "$pathBlock"$'\n''man ballistics 2>&1 | sed -n "/^NAME/{n;p;q}"')
check "man ballistics shows the page" \
  "       ballistics - exterior-ballistics calculator for small-arms cartridges" "$pageName"
# The trailing colon keeps the system's own pages.
# (A system without manual pages of its own has nothing to keep.)
systemPage=$(cleanShell 'man -w man 2>/dev/null')
if [ -n "$systemPage" ]; then
  check "with the MANPATH line man still finds the system's pages" "$systemPage" \
    "$(cleanShell "$pathBlock"$'\n'"$manpathBlock"$'\n''man -w man 2>/dev/null')"
fi

# The block after the install: the page, then the program in the tables folder; its replies
# end at once (status 0 at the first question).
out=$(cleanShell "$pathBlock"$'\n'"$afterBlock" </dev/null 2>&1)
check "the README's commands after the install: status" 0 "$?"
[[ "$out" == *"BALLISTICS(1)"* ]] || fail "the README's 'man ballistics' shows no page: ${out:0:200}"
[[ "$out" == *"ENTER CHOICE [ G ] ? "* ]] || fail "the README's 'cd ... && ballistics' did not start the program"

finish "documented install checks passed"
