#!/usr/bin/env bash
# Fails when a source under src/ includes a folder that its module's targets do not link, or when
# a module links a folder that none of its sources includes: each module's CMake links say
# exactly which layers it stands on.
set -euo pipefail
src="$1"
status=0
for dir in "$src"/*/; do
  module="$(basename "$dir")"
  [ -f "$dir/CMakeLists.txt" ] || continue
  linked="$(tr '\n' ' ' <"$dir/CMakeLists.txt" |
    grep -o 'target_link_libraries([^)]*)' | grep -o 'ballistics_[a-z]*' |
    sed 's/^ballistics_//' | grep -vx "$module" | sort -u || true)"
  included="$(cat "$dir"/*.h "$dir"/*.cpp 2>/dev/null |
    sed -n 's/^#include "\([a-z]*\)\/.*/\1/p' | grep -vx "$module" | sort -u || true)"
  for folder in $included; do
    if ! grep -qx "$folder" <<<"$linked"; then
      echo "src/$module includes $folder/ but does not link ballistics_$folder"
      status=1
    fi
  done
  for folder in $linked; do
    [ -d "$src/$folder" ] || continue
    if ! grep -qx "$folder" <<<"$included"; then
      echo "src/$module links ballistics_$folder but includes nothing from $folder/"
      status=1
    fi
  done
  if [ "$module" != app ] && grep -l '^#include "app/' "$dir"/*.h "$dir"/*.cpp 2>/dev/null; then
    echo "src/$module includes app/, which only the program itself may include"
    status=1
  fi
done
exit "$status"
