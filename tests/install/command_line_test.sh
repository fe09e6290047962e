#!/usr/bin/env bash
# Both installed commands answer -h, --help and --version the same way: the text on standard
# output, nothing on standard error, status 0; an unknown option is a usage error (status 2).
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
version="$1"
shift
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

for program in "$@"; do
  name=$(basename "$program")
  longHelp=$("$program" --help 2>"$errors"); status=$?
  check "$name --help status" 0 "$status"
  [[ "$longHelp" == "Usage: $name "* ]] || fail "$name --help does not begin with 'Usage: $name '"
  for option in -h --version; do
    out=$("$program" "$option" 2>>"$errors"); status=$?
    check "$name $option status" 0 "$status"
    [ "$option" = -h ] && check "$name -h prints the --help text" "$longHelp" "$out"
    [ "$option" = --version ] && check "$name --version text" "$name $version" "$out"
  done
  check "$name: nothing on standard error" "" "$(cat "$errors")"
  out=$("$program" --no-such-option 2>/dev/null </dev/null); status=$?
  check "$name --no-such-option status" 2 "$status"
  check "$name --no-such-option prints nothing on standard output" "" "$out"
done

finish "command line checks passed"
