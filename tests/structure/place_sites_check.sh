#!/usr/bin/env bash
# Fails when a place of the place table is named at more than one site in src/ (two faults would
# then report the same number) or at none (a number that can never be shown). The table of
# explanations names every place once more, as data, and is no site.
set -euo pipefail
src="$1"
status=0
names="$(sed -n 's/^ *X(\([A-Za-z]*\), [0-9]*).*/\1/p' "$src/base/Place.h")"
[ -n "$names" ] || { echo "no places found in $src/base/Place.h"; exit 1; }
uses="$(grep -rhoE 'Place::[A-Za-z]+\b' "$src" --include='*.cpp' --include='*.h' \
  --exclude=PlaceExplanations.h |
  grep -v '^Place::name$' | sort | uniq -c)"
for name in $names; do
  count="$(awk -v n="Place::$name" '$2 == n { print $1 }' <<<"$uses")"
  if [ "${count:-0}" -ne 1 ]; then
    echo "Place::$name is named at ${count:-0} sites in src/"
    status=1
  fi
done
exit "$status"
