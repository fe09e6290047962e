#!/usr/bin/env bash
# The built program under ever larger address-space limits, from too little to load it up to
# the first that lets it run: wherever its memory runs out, it says so on standard error and ends
# with status 70, never with an abort and no word.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
program="$1"
cd "$(mktemp -d)"
printf 'G\n' >replies.in

# The dialogue, and the card command, whose option parser makes its validators before main.
for command in dialogue card; do
  ran_out=0
  loaded=0
  for limit_kb in $(seq 2000 10 32000); do
    if [ "$command" = dialogue ]; then
      (ulimit -c 0; ulimit -v "$limit_kb"; exec "$program" <replies.in >/dev/null 2>err.txt)
    else
      (ulimit -c 0; ulimit -v "$limit_kb"; exec "$program" card --max-range 100 >/dev/null 2>err.txt)
    fi
    status=$?
    if [ "$status" -eq 139 ] && [ "$loaded" -eq 0 ]; then
      continue  # the kernel could not map the program itself: exec fails with SIGSEGV
    fi
    loaded=1
    case "$status" in
      0) break ;;
      127) ;;  # the loader could not map the libraries: the program never started
      70)
        ran_out=$((ran_out + 1))
        check "$command: out of memory at $limit_kb KB: message" "ballistics: out of memory" \
          "$(cat err.txt)" ;;
      *) fail "$command: status $status at $limit_kb KB: $(head -c 200 err.txt)" ;;
    esac
  done
  [ "$ran_out" -gt 0 ] || fail "$command: no limit let the program start and then run out of memory"
done

finish "memory limit checks passed ($ran_out limits ran out of memory)"
