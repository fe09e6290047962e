#!/usr/bin/env bash
# The README and the manual page show what the program does: every reply file and every
# command they show is run as shown, and each block marked as program output must appear,
# character for character, in the output of the session of the same name in the same
# document, so neither guide can drift from the program. The manual page's list of the
# first-pass questions must be the program's, in the program's order.
#
# A block is marked by the line before it: "<!-- KIND: NAME -->" before a fenced block of the
# README, '.\" KIND: NAME' before an .EX block of the manual page. KIND is "replies" (a reply
# file), "command" (shell commands, each after "$ ") or "program output".
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
program="$1"
dragfit="$2"
readme="$3"
manual="$4"
tables="$5"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
blocks="$work/blocks"
mkdir -p "$blocks"

. "$(dirname "${BASH_SOURCE[0]}")/marked_blocks.sh"
# Writes each marked block of the manual page to $blocks/DOC/KIND: NAME.N (N from 1).
extractManual() {  # file, doc
  mkdir -p "$blocks/$2"
  awk -v prefix="$blocks/$2/" '
    /^\.\\" [a-z ]+: .+$/ { mark = substr($0, 5); next }
    mark != "" && $0 == ".EX" { count[mark]++; file = prefix mark "." count[mark]; printf "" > file
                                inside = 1; mark = ""; next }
    inside && $0 == ".EE" { inside = 0; close(file); next }
    inside {
      gsub(/\\f[BIRP]/, ""); gsub(/\\&/, ""); gsub(/\\-/, "-"); gsub(/\\\(aq/, "\047"); gsub(/\\\(dq/, "\""); gsub(/\\e/, "\\")
      print > file
    }
  ' "$1"
}
extractMarkdown "$readme" "$blocks/readme"
extractManual "$manual" manual

# The session NAME of a document: its command block if it has one (the reply file written
# where the command reads it, the installed tables folder standing for the build's), else its
# reply file on standard input. Leaves the output in $work/DOC/NAME.out, the status in .status.
runSession() {  # doc, name
  local doc="$1" name="$2" home="$work/$1/home"
  local out="$work/$doc/$name.out" replies="$blocks/$doc/replies: $name.1" commands="$blocks/$doc/command: $name.1"
  mkdir -p "$home"
  if [ -e "$commands" ]; then
    local script=""
    while IFS= read -r line; do
      [[ "$line" == '$ '* ]] || { fail "$doc, $name: command line without '\$ ': $line"; continue; }
      line=${line#\$ }
      line=${line//\/usr\/share\/ballistics\/tables/$tables}
      [[ "$line" =~ \<\ *~/([^ ]+) ]] && cp "$replies" "$home/${BASH_REMATCH[1]}"
      script+="$line"$'\n'
    done <"$commands"
    local redirected=""
    [[ "$script" =~ \>\ *~/([^ $'\n']+) ]] && redirected="$home/${BASH_REMATCH[1]}"
    (cd "$tables" && HOME="$home" PATH="$(dirname "$program"):$PATH" bash -e -c "$script" >"$out")
    echo $? >"$out.status"
    [ -n "$redirected" ] && cp "$redirected" "$out"
  elif [ -e "$replies" ]; then
    (cd "$tables" && "$program" <"$replies" >"$out")
    echo $? >"$out.status"
  else
    return 1
  fi
  check "$doc, $name: exit status" 0 "$(cat "$out.status")"
  if [ -e "$replies" ] && [ "$(tail -n 1 "$replies")" = E ]; then
    check "$doc, $name: the session ends with E at the menu" "ENTER CHOICE ? E" "$(tail -n 1 "$out")"
  fi
}

# Every output block of NAME in a document must stand in the session's output as it is; the
# manual page cannot show blanks at the end of a line, so they are dropped there.
checkBlocks() {  # doc, name, session output
  local doc="$1" name="$2" session="$3" block
  local output
  if [ "$doc" = manual ]; then
    output=$(tr -d '\f' <"$session" | sed 's/ *$//'; printf x)
  else
    output=$(tr -d '\f' <"$session"; printf x)
  fi
  for block in "$blocks/$doc/program output: $name".*; do
    [ -e "$block" ] || continue
    local text
    text=$(cat "$block"; printf x)
    text=${text%x}
    [[ "$output" == *"$text"* ]] ||
      fail "$doc: block ${block##*.} of '$name' differs from the program's output:"$'\n'"$(diff <(printf '%s' "$text") <(printf '%s' "${output%x}") | head -n 20)"
  done
}

# The README's first pass has no reply file: Enter at every question, then twice at the menu
# and the end of the input.
printf '\n%.0s' $(seq 17) >"$blocks/readme/replies: first pass.1"

for doc in readme manual; do
  names=$(cd "$blocks/$doc" && ls | sed -n 's/^\(replies\|command\|program output\): \(.*\)\.[0-9]*$/\2/p' | sort -u)
  while IFS= read -r name; do
    # The converter's help has a session of its own, below.
    [ -n "$name" ] && [ "$name" != "dragfit help" ] || continue
    if runSession "$doc" "$name"; then
      checkBlocks "$doc" "$name" "$work/$doc/$name.out"
    else
      fail "$doc: output of '$name' is shown, but no reply file or command that makes it"
    fi
  done <<<"$names"
done
for name in "first pass" creedmoor "coefficient search"; do
  [ -e "$blocks/readme/program output: $name.1" ] || fail "the README shows no output of '$name'"
done
for name in "first pass" creedmoor "coefficient search"; do
  [ -e "$work/manual/$name.out" ] || fail "the manual page shows no session '$name'"
done

# The manual page's reply file flies the cartridge the README shows.
[ -e "$work/manual/creedmoor.out" ] &&
  checkBlocks readme creedmoor "$work/manual/creedmoor.out"

# THE DIALOGUE lists the first-pass questions, each as the bold label of a tagged paragraph;
# the zero range offers the proposed range.
documented=$(awk '
  /^\.SH / { inside = ($0 == ".SH THE DIALOGUE") }
  /^\.SS / { inside = 0 }
  inside && (last == ".TP" || last == ".TQ") && /^\.B / { print substr($0, 4) }
  { last = $0 }
' "$manual" | sed 's/\\f[BIRP]//g; s/\\-/-/g; s/\\&//g')
asked=$(tr -d '\f' <"$work/manual/first pass.out" | sed -n 's/? $/?/p' |
  head -n "$(printf '%s\n' "$documented" | wc -l)" | sed 's/\[ 200 \] ?$/[ proposed range ] ?/')
check "the manual page's first-pass questions are the program's" "$asked" "$documented"

"$dragfit" --help >"$work/dragfit-help.out"
checkBlocks readme "dragfit help" "$work/dragfit-help.out"

finish "README and manual page sessions match the program"
