#!/usr/bin/env bash
# Installs what the build needs, then builds and runs every test twice (a normal
# build and one with AddressSanitizer and UndefinedBehaviorSanitizer; both
# replay every fuzz seed), then runs the fuzzers for VUSK_FUZZ_SECONDS in all
# (240 by default), shared evenly among the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUSK_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVUSK_WERROR=ON -DVUSK_SANITIZE=ON -DVUSK_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

bash scripts/fuzz.sh "${VUSK_FUZZ_SECONDS:-240}"
