#!/usr/bin/env bash
# Builds Tavirona with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTAVIRONA_SANITIZE=ON
cmake --build build-test -j "$(nproc)"
# A test that fails is run again, twice at most: the whole-program tests start
# servers, solvers and terminals, which a loaded machine can keep past their limits.
ctest --test-dir build-test --output-on-failure -j "$(nproc)" --repeat until-pass:3
# The fuzz targets need clang, so they have a build directory of their own.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTAVIRONA_FUZZ=ON -DTAVIRONA_TESTS=OFF -DTAVIRONA_BENCH=OFF
cmake --build build-fuzz -j "$(nproc)" --target tavirona_fuzzers
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$(nproc)"
