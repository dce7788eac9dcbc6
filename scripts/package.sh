#!/usr/bin/env bash
# The package command: installs what is missing, builds the program optimised in build/package
# and makes the Debian package build/package/zanfor_<version>_<arch>.deb, which installs the
# program under /usr (the executable, the phone library and the catalogue in /usr/lib/zanfor,
# the zanfor command, the menu entry and the icon).
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANFOR_SANITIZE=OFF \
      -DZANFOR_TESTS=OFF -DZANFOR_BENCH=OFF -DZANFOR_APP=ON >/dev/null
cmake --build build/package -j2
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/zanfor_*.deb
