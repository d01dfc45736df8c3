#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them from their seed
# corpora (copies, so the committed seeds stay as they are) within one total
# budget of seconds (the first argument, 240 by default), shared evenly among
# all targets, so that adding a target does not lengthen the run.
set -euo pipefail
cd "$(dirname "$0")/.."
total=${1:-240}
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVUSK_BUILD_FUZZ=ON -DVUSK_BUILD_TESTS=OFF -DVUSK_BUILD_BENCH=OFF -DVUSK_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target vusk_fuzzers
targets=()
for seeds in fuzz/*/seeds; do
  [ -d "$seeds" ] && targets+=("$(basename "$(dirname "$seeds")")")
done
[ ${#targets[@]} -gt 0 ] || exit 0
seconds=$(( total / ${#targets[@]} ))
[ "$seconds" -ge 1 ] || seconds=1
echo "fuzzing ${#targets[@]} targets for ${seconds}s each (${total}s in all)"
for name in "${targets[@]}"; do
  corpus=build-fuzz/corpus-$name
  rm -rf "$corpus" && mkdir -p "$corpus" && cp "fuzz/$name/seeds"/* "$corpus"/
  dict=()
  [ -f "fuzz/$name/$name.dict" ] && dict=(-dict="fuzz/$name/$name.dict")
  echo "fuzzing $name for ${seconds}s"
  "build-fuzz/fuzz/$name/$name" "${dict[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
done
