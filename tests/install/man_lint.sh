#!/usr/bin/env bash
# The manual pages format without a single warning and render through man; the program's
# page has every section its readers look for.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
page="$1"
shift
otherPages=("$@")

for tool in "groff groff-base" "man man-db"; do
  if ! command -v "${tool% *}" >/dev/null; then
    echo "FAIL: ${tool% *} is missing (scripts/install-deps.sh --test installs ${tool#* })"
    exit 1
  fi
done

for file in "$page" "${otherPages[@]}"; do
  warnings=$(groff -man -ww -z "$file" 2>&1)
  [ -z "$warnings" ] || fail "groff -man -ww -z $file warns:"$'\n'"$warnings"
  # mandoc is stricter about macro use; it is optional on a developer's machine.
  if command -v mandoc >/dev/null; then
    warnings=$(mandoc -Tlint -W warning "$file" 2>&1)
    [ -z "$warnings" ] || fail "mandoc -Tlint $file warns:"$'\n'"$warnings"
  fi
  # Every line of a rendered page fits the 80-column console the program works on. Not to a
  # terminal, man leaves out the bold and underline overstrikes.
  wide=$(MANWIDTH=80 man -l "$file" 2>&1 | awk 'length($0) > 80' | head -n 3)
  [ -z "$wide" ] || fail "$file: lines wider than 80 columns:"$'\n'"$wide"
done

rendered=$(MANWIDTH=80 man -l "$page" 2>&1)
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS "THE DIALOGUE" COMMANDS "DRAG MODELS" UNITS \
               REPLIES "REPLIES THROUGH A PIPE" "DRAG TABLE FILES" FILES "EXIT STATUS" EXAMPLES; do
  printf '%s\n' "$rendered" | grep -qx "$heading" || fail "man -l shows no section $heading"
done

finish "manual page checks passed"
