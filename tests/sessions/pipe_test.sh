#!/usr/bin/env bash
# The built program through a pipe: options, exit statuses, a closed input, and the editing keys.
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

# The editing keys through a pipe give the replies and columns they give on a terminal
# (tests/reliability/TerminalTest.cpp types the same bytes).
enters() { printf '\r%.0s' $(seq "$1"); }
line() { printf '%s\n' "$out" | grep -a "^$1" | head -n 1; }
e=$'\xc3\xa9'

out=$({ printf '\r\rCaf%s 30\xc2\xb0\x7f\x7f\r' "$e"; enters 12; } | "$program")
check "Backspace erases a whole character" "CARTRIDGE NAME = [ 30-06 ] ? Caf${e} 3" "$(line "CARTRIDGE NAME")"
check "the header shows the reply as typed" "CARTRIDGE= Caf${e} 3" "$(line "CARTRIDGE=")"

out=$({ printf '\r\rxy\x15A\x01\tB\x0e\x1f\r'; enters 12; printf 'N\r\r\r'; } | "$program")
check "Tab is a blank, Ctrl-U clears, controls give nothing" \
  "CARTRIDGE NAME = [ 30-06 ] ? A B" "$(line "CARTRIDGE NAME")"
check "the reply is stored as shown" "CARTRIDGE NAME = [ A B ] ? " "$(printf '%s' "$out" | tail -n 1)"

out=$(printf 'G\r\nY\r\nPASTED\r\n' | "$program")
check "CR LF lines answer one question each" "CARTRIDGE NAME = [ 30-06 ] ? PASTED" "$(line "CARTRIDGE NAME")"
check "and no more" "BULLET DIAMETER (INCHES) = [ .308 ] ? " "$(printf '%s' "$out" | tail -n 1)"

sixty=$(printf "$e%.0s" $(seq 60))
out=$({ printf '\r\r%s\r' "$sixty"; } | "$program")
check "the echo wraps after 80 characters" \
  "CARTRIDGE NAME = [ 30-06 ] ? $(printf "$e%.0s" $(seq 51))" "$(line "CARTRIDGE NAME")"
check "and goes on with the rest" "$(printf "$e%.0s" $(seq 9))" \
  "$(printf '%s\n' "$out" | grep -a -A1 "^CARTRIDGE NAME" | sed -n 2p)"

finish "pipe checks passed"
