#!/usr/bin/env bash
# The manual page formats without a single warning and renders through man.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
page="$1"

if ! command -v groff >/dev/null; then
  echo "FAIL: groff is missing (scripts/install-deps.sh --test installs groff-base)"
  exit 1
fi
warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff -man -ww -z warns:"$'\n'"$warnings"

# mandoc is stricter about macro use; it is optional on a developer's machine.
if command -v mandoc >/dev/null; then
  warnings=$(mandoc -Tlint -W warning "$page" 2>&1)
  [ -z "$warnings" ] || fail "mandoc -Tlint warns:"$'\n'"$warnings"
fi

if ! command -v man >/dev/null; then
  fail "man is missing (scripts/install-deps.sh --test installs man-db)"
else
  # Not to a terminal, man leaves out the bold and underline overstrikes.
  rendered=$(MANWIDTH=80 man -l "$page" 2>&1)
  for heading in NAME SYNOPSIS DESCRIPTION OPTIONS "THE DIALOGUE" COMMANDS "DRAG MODELS" UNITS \
                 REPLIES "REPLIES THROUGH A PIPE" "DRAG TABLE FILES" FILES "EXIT STATUS" EXAMPLES; do
    printf '%s\n' "$rendered" | grep -qx "$heading" || fail "man -l shows no section $heading"
  done
  # Every line of the rendered page fits the 80-column console it documents.
  wide=$(printf '%s\n' "$rendered" | awk 'length($0) > 80' | head -n 3)
  [ -z "$wide" ] || fail "lines wider than 80 columns:"$'\n'"$wide"
fi

finish "manual page checks passed"
