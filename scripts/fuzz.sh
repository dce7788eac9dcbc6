#!/usr/bin/env bash
# The fuzz command: builds the libFuzzer targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each one until it has made RUNS executions or SECONDS have
# passed, whichever comes first (by default one million executions or twenty minutes).
#   scripts/fuzz.sh [runs] [seconds]            every target
#   FUZZ_TARGETS="fuzz_csv fuzz_volumes" scripts/fuzz.sh ...   only those
# Each target's corpus grows in build/fuzz/corpus/<target>, starting from fuzz/seeds/<target>;
# a finding leaves its input and log in build/fuzz/ and makes the command fail.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-1000000}"
seconds="${2:-1200}"

bash scripts/install-deps.sh
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DZANFOR_FUZZ=ON -DZANFOR_TESTS=OFF -DZANFOR_APP=OFF >/dev/null
cmake --build build/fuzz -j2

mkdir -p build/fuzz/corpus
targets="${FUZZ_TARGETS:-$(cd build/fuzz/fuzz && ls fuzz_* | sort)}"
status=0
summary=""
for name in $targets; do
  target="build/fuzz/fuzz/$name"
  [ -x "$target" ] || { echo "no fuzz target $name"; status=1; continue; }
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  if [ -d "fuzz/seeds/$name" ]; then
    for seed in fuzz/seeds/"$name"/*; do
      [ -e "$corpus/$(basename "$seed")" ] || cp "$seed" "$corpus"/
    done
  fi
  echo "== $name: $runs executions or ${seconds}s"
  start=$SECONDS
  verdict="clean"
  if ! "$target" -runs="$runs" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="build/fuzz/$name-" "$corpus" 2>"build/fuzz/$name.log"; then
    echo "finding in $name: see build/fuzz/$name.log"
    verdict="FINDING"
    status=1
  fi
  executions=$(grep -Eo "stat::number_of_executed_units: *[0-9]+" "build/fuzz/$name.log" \
               | grep -Eo "[0-9]+$" || echo "?")
  files=$(find "$corpus" -type f | wc -l)
  bytes=$(du -sb "$corpus" | cut -f1)
  line=$(printf "%-16s %10s executions %6ss  corpus %6s files %9s bytes  %s" \
         "$name" "$executions" "$((SECONDS - start))" "$files" "$bytes" "$verdict")
  echo "$line"
  summary+="$line"$'\n'
done
echo "== summary"
printf "%s" "$summary"
exit $status
