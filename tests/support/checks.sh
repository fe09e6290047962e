# Sourced by the test scripts: count failures, show what differed, and end with the verdict.
failures=0
fail() { printf 'FAIL: %s\n' "$1"; failures=$((failures + 1)); }
check() {  # description, expected, actual
  if [ "$2" != "$3" ]; then
    printf 'FAIL: %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}
finish() {  # what passed
  [ "$failures" -eq 0 ] && echo "$1" && exit 0
  exit 1
}
