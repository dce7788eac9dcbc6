#!/usr/bin/env bash
# The Debian package: its control data names the runtime packages the program needs, and it
# holds exactly the files the install rule installs under /usr.
#   package-test.sh BUILD_DIR CPACK CMAKE
set -euo pipefail
build=$1 cpack=$2 cmake=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && "$cpack" -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/zanfor_*.deb)

status=0
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 libstdc++6 libc6; do
  if ! grep -qxF -- "$needed" <<<"$names"; then
    echo "Depends lacks $needed: $depends"; status=1
  fi
done
[ "$(dpkg-deb -f "$deb" Package)" = zanfor ] || { echo "package name"; status=1; }

DESTDIR="$work/tree" "$cmake" --install "$build" --prefix /usr >/dev/null
(cd "$work/tree" && find . ! -type d | sed 's|^\.||' | sort) >"$work/installed"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\.||' | sort >"$work/packaged"
if ! diff -u "$work/installed" "$work/packaged"; then
  echo "the package's files differ from the install rule's"; status=1
fi
grep -qx /usr/bin/zanfor "$work/packaged" || { echo "no zanfor command"; status=1; }
exit $status
