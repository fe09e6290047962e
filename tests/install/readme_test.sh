#!/usr/bin/env bash
# The transcripts in the README are what the program prints: each block marked
# "program output" must appear, character for character, in the output of the session it
# belongs to, so the guide cannot drift from the program.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
program="$1"
dragfit="$2"
readme="$3"
tables="$4"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes the fenced block after each line "<!-- MARKER -->" to $work/MARKER.N (N from 1).
extractBlocks() {  # marker
  awk -v marker="<!-- $1 -->" -v prefix="$work/$1." '
    $0 == marker { want = 1; next }
    want && /^```/ { want = 0; inside = 1; count++; file = prefix count; printf "" > file; next }
    inside && /^```/ { inside = 0; close(file); next }
    inside { print > file }
  ' "$readme"
}

# Every block of `marker` must stand in `output` as it is.
checkBlocks() {  # marker, output file, session name
  local blocks=("$work/$1".*)
  [ -e "${blocks[0]}" ] || { fail "the README has no block marked '$1'"; return; }
  local output
  output=$(tr -d '\f' <"$2"; printf x)
  for block in "${blocks[@]}"; do
    local text
    text=$(cat "$block"; printf x)
    text=${text%x}
    [[ "$output" == *"$text"* ]] ||
      fail "$3: README block ${block##*.} of '$1' differs from the program's output:"$'\n'"$(diff <(printf '%s' "$text") <(tr -d '\f' <"$2") | head -n 20)"
  done
}

for marker in "program output: first pass" "replies: creedmoor" "program output: creedmoor" \
              "program output: dragfit help"; do
  extractBlocks "$marker"
done

# The first pass: Enter at every question, then twice at the menu and the end of the input.
(cd "$tables" && printf '\n%.0s' $(seq 17) | "$program" >"$work/first-pass.out")
[ "$?" -eq 0 ] || fail "first pass: exit status is not 0"
checkBlocks "program output: first pass" "$work/first-pass.out" "first pass"

replies="$work/replies: creedmoor.1"
if [ -e "$replies" ]; then
  (cd "$tables" && "$program" <"$replies" >"$work/creedmoor.out")
  [ "$?" -eq 0 ] || fail "creedmoor replies: exit status is not 0"
  tail -n 1 "$work/creedmoor.out" | grep -qx 'ENTER CHOICE ? E' ||
    fail "creedmoor replies: the session does not end with E at the menu"
  checkBlocks "program output: creedmoor" "$work/creedmoor.out" "creedmoor replies"
else
  fail "the README has no replies file marked 'replies: creedmoor'"
fi

"$dragfit" --help >"$work/dragfit-help.out"
checkBlocks "program output: dragfit help" "$work/dragfit-help.out" "ballistics-dragfit --help"

finish "README transcripts match the program"
