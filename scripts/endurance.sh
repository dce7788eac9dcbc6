#!/usr/bin/env bash
# The endurance run: 1,000 upload, download and delete cycles and 200 refreshes through the main
# window, offscreen, on the virtual phone.
#   1. optimised, without sanitizers (build/bench): the heap and the resident set at the start
#      and the end of each run;
#   2. with AddressSanitizer and LeakSanitizer (build/endurance): the same run, which fails on
#      any memory error or on any leak left at exit.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DZANFOR_BENCH=ON -DZANFOR_TESTS=OFF >/dev/null
cmake --build build/bench -j2 --target bench_endurance
echo "== memory"
build/bench/bin/bench_endurance

cmake -S . -B build/endurance -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANFOR_SANITIZE=ON \
      -DZANFOR_BENCH=ON -DZANFOR_TESTS=OFF >/dev/null
cmake --build build/endurance -j2 --target bench_endurance
echo "== AddressSanitizer and LeakSanitizer"
build/endurance/bin/bench_endurance
echo "LeakSanitizer: no leak"
