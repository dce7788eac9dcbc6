#!/usr/bin/env bash
# The test command: installs what is missing, checks the formatting and the layers (which folder
# may include which, no widgets in the widget-free libraries, no circle between files), builds
# everything with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test through
# CTest.
#   scripts/test.sh             the test command (build/test)
#   scripts/test.sh --threads   the same suite built with ThreadSanitizer instead (build/tsan);
#                               any report fails its test
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
if [ "${1:-}" = "--threads" ]; then
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZANFOR_TSAN=ON \
        -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
  cmake --build build/tsan -j2
  ctest --test-dir build/tsan --output-on-failure -j2 --timeout 600
  exit 0
fi
bash scripts/format-check.sh
python3 scripts/layer-check.py
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZANFOR_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
cmake --build build/test -j2
ctest --test-dir build/test --output-on-failure -j2 --timeout 300
