#!/usr/bin/env bash
# Builds the program and starts it in the build folder, beside its drag table files.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBALLISTICS_TESTS=OFF -DBALLISTICS_BENCH=OFF \
  -DBALLISTICS_WEB=OFF >/dev/null
cmake --build build --parallel "$(nproc)" >/dev/null
cd build
exec ./ballistics "$@"
