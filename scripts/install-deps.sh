#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test, fuzz and run Zanfor, and the
# packages named as arguments (scripts/package.sh adds lintian).
# Quiet, idempotent, and quick when everything is present already.
#   scripts/install-deps.sh [PACKAGE...]
set -euo pipefail

packages=(
  g++ libtsan2 cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-format-14
  locales xvfb xauth fonts-dejavu-core
  desktop-file-utils libarchive-dev appstream man-db dbus-daemon
  nlohmann-json3-dev nettle-dev
  qt6-l10n-tools qt6-translations-l10n python3
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
