#!/usr/bin/env bash
# Builds a release build of Tavirona and runs it with the arguments given.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
log=build/build.log
mkdir -p build
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVIRONA_TESTS=OFF -DTAVIRONA_BENCH=OFF &&
       cmake --build build -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
exec build/tavirona "$@"
