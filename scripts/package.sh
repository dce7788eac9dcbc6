#!/usr/bin/env bash
# The package command: installs what is missing (lintian among it), builds the program optimised
# in build/package and makes the Debian package build/package/zanfor_<version>_<arch>.deb, which
# installs the program under /usr (the executable, the phone library and the catalogue in
# /usr/lib/zanfor, the zanfor command, the menu entry, the icon, the manual page in English and
# in Russian, the AppStream metadata, the copyright and the changelog). Ends with lintian's
# verdict on the package, and fails on any error or warning of it.
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh lintian
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANFOR_SANITIZE=OFF \
      -DZANFOR_TESTS=OFF -DZANFOR_BENCH=OFF -DZANFOR_APP=ON >/dev/null
cmake --build build/package -j2
rm -f build/package/zanfor_*.deb
(cd build/package && cpack -G DEB >/dev/null)
deb=$(ls build/package/zanfor_*.deb)
echo "$deb"

echo "lintian $deb:"
if ! lintian --fail-on error,warning "$deb"; then
  echo "lintian: the package has errors or warnings (above)"
  exit 1
fi
echo "lintian: no error, no warning"
