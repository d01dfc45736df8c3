#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given seconds
# from its seed corpus (a copy, so the committed seeds stay as they are).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVUSK_BUILD_FUZZ=ON -DVUSK_BUILD_TESTS=OFF -DVUSK_BUILD_BENCH=OFF -DVUSK_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target vusk_fuzzers
for seeds in fuzz/*/seeds; do
  [ -d "$seeds" ] || continue
  name=$(basename "$(dirname "$seeds")")
  corpus=build-fuzz/corpus-$name
  rm -rf "$corpus" && mkdir -p "$corpus" && cp "$seeds"/* "$corpus"/
  dict=()
  [ -f "fuzz/$name/$name.dict" ] && dict=(-dict="fuzz/$name/$name.dict")
  echo "fuzzing $name for ${seconds}s"
  "build-fuzz/fuzz/$name/$name" "${dict[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
done
