#!/usr/bin/env bash
# The built program when its standard streams fail: output that cannot be written (a full
# device, the file-size limit, a closed descriptor) and input that cannot be read (a directory,
# a closed descriptor). Each stops at once with status 74 and one line on standard error; the
# end of input stays status 0.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
program="$1"
dragfit="$2"
cd "$(mktemp -d)"
full="ballistics: cannot write to standard output: No space left on device"

for option in "" -h --help --version; do
  printf 'G\n' | "$program" $option >/dev/full 2>err.txt; status=$?
  check "'$option' into /dev/full: status" 74 "$status"
  check "'$option' into /dev/full: message" "$full" "$(cat err.txt)"
done

# A long session of refused menu choices: the output passes the limit within the first
# kilobytes of input, and the program reads no further than the block it was in.
{ printf '%.0s\n' {1..15}; for _ in $(seq 20000); do printf 'X\n'; done; printf 'E\n'; } >replies.in
exec 3<replies.in
(ulimit -f 2; "$program" <&3 >out.txt 2>err.txt); status=$?
read_offset=$(awk '/^pos:/ {print $2}' /proc/$$/fdinfo/3)
exec 3<&-
check "file-size limit: status" 74 "$status"
check "file-size limit: message" "ballistics: cannot write to standard output: File too large" \
  "$(cat err.txt)"
check "file-size limit: the output is cut at the limit" 2048 "$(stat -c %s out.txt)"
[ "$read_offset" -le 8192 ] ||
  fail "file-size limit: the program read on after the failure ($read_offset of $(stat -c %s replies.in) bytes)"

"$program" >/dev/null 2>err.txt <&-; status=$?
check "closed standard input: status" 74 "$status"
check "closed standard input: message" "ballistics: cannot read standard input: Bad file descriptor" \
  "$(cat err.txt)"

mkdir folder
"$program" <folder >out.txt 2>err.txt; status=$?
check "a directory as standard input: status" 74 "$status"
check "a directory as standard input: message" "ballistics: cannot read standard input: Is a directory" \
  "$(cat err.txt)"
check "a directory as standard input: the question was written first" "ENTER CHOICE [ G ] ? " \
  "$(tail -n 1 out.txt)"

printf 'G\n' | "$program" >&- 2>err.txt; status=$?
check "closed standard output: status" 74 "$status"
check "closed standard output: message" "ballistics: cannot write to standard output: Bad file descriptor" \
  "$(cat err.txt)"

# Through a pipe the report keeps its form (no line end after it); the plain words go to
# standard error alone.
printf 'G7+\n' | "$program" >out.txt 2>err.txt; status=$?
check "fatal report: status" 1 "$status"
check "fatal report: the output ends with the report" "Error 53 at pgm-ctr: 201" \
  "$(tail -c 24 out.txt)"
check "fatal report: the plain words" \
  "ballistics: G7.DAT: no such file in the current folder (the G7+ model reads its drag table there)" \
  "$(cat err.txt)"

# A reader that goes away (a pager left, `head`) ends the program by SIGPIPE, without a word.
# The refused menu choices give far more output than a pipe holds.
"$program" <replies.in 2>err.txt | head -c 10 >/dev/null
status=${PIPESTATUS[0]}
check "reader gone: death by SIGPIPE" $((128 + $(kill -l PIPE))) "$status"
check "reader gone: nothing on standard error" "" "$(cat err.txt)"

"$program" </dev/null >/dev/null 2>err.txt; status=$?
check "end of input: status" 0 "$status"
check "end of input: nothing on standard error" "" "$(cat err.txt)"

# The drag-table converter reports a failed write of its help and version as of its table.
for option in -h --version; do
  "$dragfit" $option >/dev/full 2>err.txt; status=$?
  check "ballistics-dragfit $option into /dev/full: status" 1 "$status"
  check "ballistics-dragfit $option into /dev/full: message" \
    "ballistics-dragfit: cannot write to standard output" "$(cat err.txt)"
done
printf '0.5,0.2\n1.0,0.3\n' >in.csv
"$dragfit" in.csv >/dev/full 2>err.txt; status=$?
check "ballistics-dragfit table into /dev/full: status" 1 "$status"
check "ballistics-dragfit table into /dev/full: message" \
  "ballistics-dragfit: cannot write the table to standard output" "$(cat err.txt)"

finish "stream failure checks passed"
