#!/usr/bin/env bash
# Builds a release build of Tavirona and runs it with the arguments given,
# in the directory it was started from.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/install-deps.sh"
mkdir -p "$here/build"
log="$here/build/build.log"

# Copies the build's output to the log and, on a terminal, keeps one line
# saying how far the build has got: a first build takes a while.
show_progress() {
  local line percent=""
  [ -t 2 ] && printf 'Building Tavirona…' >&2
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    [ -t 2 ] || continue
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent="${BASH_REMATCH[1]}"
    elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      percent=$((100 * BASH_REMATCH[1] / BASH_REMATCH[2]))
    else
      continue
    fi
    printf '\rBuilding Tavirona… %3d %%' "$percent" >&2
  done
  [ -t 2 ] && printf '\r\033[K' >&2
  return 0
}

: >"$log"
if ! { cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DTAVIRONA_TESTS=OFF -DTAVIRONA_BENCH=OFF &&
       cmake --build "$here/build" -j "$(nproc)"; } 2>&1 | show_progress; then
  {
    echo "Building Tavirona failed; the end of $log:"
    tail -n 40 "$log"
  } >&2
  exit 1
fi
exec "$here/build/tavirona" "$@"
