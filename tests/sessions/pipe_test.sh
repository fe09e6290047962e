#!/usr/bin/env bash
# The built program through a pipe: options, exit statuses, and a closed input.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
program="$1"

out=$("$program" --help); status=$?
check "--help status" 0 "$status"
check "--help names the usage" "Usage: ballistics [-h | --help | --version]" "$(printf '%s\n' "$out" | head -n 1)"

out=$("$program" --version); status=$?
check "--version status" 0 "$status"
check "--version text" "ballistics 1.0.0" "$out"

"$program" --bogus >/dev/null 2>&1; check "unknown option status" 2 "$?"
out=$("$program" --bogus 2>/dev/null); check "unknown option prints nothing on stdout" "" "$out"

cd "$(mktemp -d)"
out=$("$program" </dev/null); status=$?
check "closed input status" 0 "$status"
check "closed input output" $'\f              BALLISTICS\n\nG1, INGALLS, OR BRITISH 1909 TABLE (G/I/B) \nVarnholtsen (G1-/G2-/G5-/G6-/G7-/G8-)\nSIERRA INGALLS (SI)\nSAAMI (G1+/G5+/G6+/G7+/GS+/GL+/RA4+)\nENTER CHOICE [ G ] ? ' "$out"

out=$(printf 'g1+\n' | "$program"); status=$?
check "missing drag file status" 1 "$status"
check "missing drag file report" "Error 53 at pgm-ctr:" "$(printf '%s' "$out" | tail -n 1 | cut -c1-20)"

finish "pipe checks passed"
