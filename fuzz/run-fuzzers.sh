#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build folder and runs each for a bounded
# time over its committed seeds and kept regression inputs. Any crash, hang, leak or broken
# property fails the run; the input that caused it is left in <build>/findings/.
#
# Usage: fuzz/run-fuzzers.sh [BUILD_DIR] [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath -m "${1:-build-fuzz}")"
seconds="${2:-25}"
jobs="$(nproc)"
targets=(reply_number reply_reader number_text drag_table session card)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DBALLISTICS_FUZZ=ON -DBALLISTICS_SANITIZE=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DBALLISTICS_TESTS=OFF -DBALLISTICS_BENCH=OFF -DBALLISTICS_WEB=OFF >/dev/null
cmake --build "$build" --parallel "$jobs" --target "${targets[@]/#/fuzz_}"

findings="$build/findings"
results="$build/fuzz-results"  # one line per target: name, passed or failed, seconds taken
rm -rf "$findings" "$build/fuzz-work" "$results"
mkdir -p "$findings"

# Runs one target for its time and notes the outcome in $results.
fuzzTarget() {  # target
  local target="$1"
  local work="$build/fuzz-work/$target"  # new inputs go here, never into the committed seeds
  mkdir -p "$work"
  local corpora=("$work" "$PWD/fuzz/corpus/$target")
  [ -d "fuzz/regressions/$target" ] && corpora+=("$PWD/fuzz/regressions/$target")
  local options=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/$target-")
  [ -f "fuzz/$target.dict" ] && options+=(-dict="$PWD/fuzz/$target.dict")
  # A session input may hold several trajectory runs that each end only at the step budget;
  # sessions need length from the start to get past the first questions.
  [ "$target" = session ] && options+=(-timeout=120 -max_len=4096 -len_control=0 -rss_limit_mb=4096)
  # A card of 2000 rows, written as JSON and loaded back, takes about 1.5 s under the sanitizers.
  [ "$target" = card ] && options+=(-timeout=20)
  local started=$SECONDS outcome=passed
  # The targets change the current directory to a scratch folder of their own: every path
  # handed to the fuzzer is absolute.
  "$build/fuzz/fuzz_$target" "${options[@]}" "${corpora[@]}" >"$build/fuzz-$target.log" 2>&1 ||
    outcome=failed
  echo "$target $outcome $((SECONDS - started))" >>"$results"
}

# The targets run side by side, as many at a time as there are cores; each has its own time.
echo "fuzzing ${targets[*]} for $seconds s each, $jobs at a time"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzzTarget "$target" &
done
wait

failed=()
for target in "${targets[@]}"; do
  read -r _ outcome taken < <(grep "^$target " "$results" || echo "$target failed 0")
  stats=$(grep -E '^stat::number_of_executed_units|^Done ' "$build/fuzz-$target.log" | tr '\n' ' ')
  echo "fuzz_$target: $outcome in $taken s; $stats"
  if [ "$outcome" != passed ]; then
    failed+=("$target")
    tail -n 60 "$build/fuzz-$target.log"
  fi
done

if [ ${#failed[@]} -gt 0 ] || [ -n "$(ls -A "$findings")" ]; then
  echo "fuzzing found faults in: ${failed[*]}; inputs in $findings:"
  ls -l "$findings"
  exit 1
fi
echo "fuzzing: ${#targets[@]} targets, $seconds s each, no findings"
