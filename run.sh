#!/usr/bin/env bash
# Builds a release build of Tavirona and runs it with the arguments given,
# in the directory it was started from.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/install-deps.sh"
mkdir -p "$here/build"
log="$here/build/build.log"
if ! { cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DTAVIRONA_TESTS=OFF -DTAVIRONA_BENCH=OFF &&
       cmake --build "$here/build" -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
exec "$here/build/tavirona" "$@"
