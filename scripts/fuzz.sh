#!/usr/bin/env bash
# The fuzz command: builds the libFuzzer targets with clang under the sanitizers and runs
# each for the given number of seconds (default 60).
#   scripts/fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

bash scripts/install-deps.sh
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DZANFOR_FUZZ=ON -DZANFOR_TESTS=OFF -DZANFOR_APP=OFF >/dev/null
cmake --build build/fuzz -j2

mkdir -p build/fuzz/corpus
status=0
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  [ -d "fuzz/seeds/$name" ] && cp -n fuzz/seeds/"$name"/* "$corpus"/ 2>/dev/null || true
  echo "== $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" 2>"build/fuzz/$name.log"; then
    echo "finding in $name: see build/fuzz/$name.log"
    status=1
  fi
  grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "build/fuzz/$name.log" || true
done
exit $status
