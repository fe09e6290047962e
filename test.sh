#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite; then runs the suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target for a
# bounded time (FUZZ_SECONDS each, 25 unless set; 0 skips the fuzzing).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --test --web
jobs="$(nproc)"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBALLISTICS_WERROR=ON -DBALLISTICS_WEB=ON >/dev/null
cmake --build build-test --parallel "$jobs"
ctest --test-dir build-test --output-on-failure --parallel "$jobs"

# No recovery: the first sanitizer report ends its test with a failure.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBALLISTICS_WERROR=ON \
  -DBALLISTICS_SANITIZE=ON -DBALLISTICS_BENCH=OFF -DBALLISTICS_WEB=OFF >/dev/null
cmake --build build-sanitize --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"

fuzz_seconds="${FUZZ_SECONDS:-25}"
if [ "$fuzz_seconds" -gt 0 ]; then
  fuzz/run-fuzzers.sh build-fuzz "$fuzz_seconds"
fi
