#!/usr/bin/env bash
# The run command: installs what is missing, builds the program (optimised, no sanitizers, in
# build/run) and opens the main window on the virtual phone. The phone's image is
# $ZANFOR_PHONE, else ~/.local/share/zanfor/phone, where a demo phone is made on the first run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANFOR_SANITIZE=OFF \
      -DZANFOR_TESTS=OFF -DZANFOR_APP=ON >/dev/null
cmake --build build/run -j2 --target zanfor

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'TEXT'
Zanfor is built (build/run/bin/zanfor) but there is no display to open its window on.
Run it on a desktop session, or under a virtual X server:
  xvfb-run -a -s "-screen 0 1280x800x24" scripts/run.sh
TEXT
  exit 1
fi
exec build/run/bin/zanfor
