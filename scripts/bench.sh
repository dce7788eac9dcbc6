#!/usr/bin/env bash
# Builds the benchmarks optimised and without sanitizers, and runs them.
#   scripts/bench.sh [benchmark-filter]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DZANFOR_BENCH=ON -DZANFOR_TESTS=OFF >/dev/null
cmake --build build/bench -j2
for b in build/bench/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_filter="${1:-.}"
done
