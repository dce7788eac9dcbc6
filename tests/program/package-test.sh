#!/usr/bin/env bash
# The Debian package: its control data names the runtime packages the program needs, with a
# description in Debian's 80 columns; it holds exactly the files the install rule installs under
# /usr, with the executable and the library stripped; and the program, its changelog, manual pages
# and metadata all carry the package's version.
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
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 libarchive13 libnettle8 libstdc++6 \
              libc6; do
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
for file in /usr/share/man/man1/zanfor.1.gz /usr/share/man/ru/man1/zanfor.1.gz \
            /usr/share/doc/zanfor/copyright /usr/share/doc/zanfor/changelog.gz; do
  grep -qxF "$file" "$work/packaged" || { echo "no $file"; status=1; }
done
grep -qE '^/usr/share/metainfo/.+\.metainfo\.xml$' "$work/packaged" ||
  { echo "no AppStream metadata"; status=1; }

long=$(dpkg-deb -f "$deb" Description | awk 'length > 80')
[ -z "$long" ] || { echo "description lines beyond 80 columns: $long"; status=1; }

dpkg-deb -x "$deb" "$work/root"
for binary in usr/lib/zanfor/zanfor usr/lib/zanfor/liblinkcore2.so; do
  if readelf -S --wide "$work/root/$binary" | grep -qE '\] \.(symtab|debug_info) '; then
    echo "$binary is not stripped"; status=1
  fi
done

version=$(dpkg-deb -f "$deb" Version)
told=$("$work/root/usr/lib/zanfor/zanfor" --version) || true
[ "$told" = "zanfor $version" ] || { echo "the program tells \"$told\", the package is $version"; status=1; }
newest=$(gzip -dc "$work/root/usr/share/doc/zanfor/changelog.gz" | head -n 1)
[[ $newest == "zanfor ($version) "* ]] ||
  { echo "the changelog's newest entry is \"$newest\", the package is $version"; status=1; }
gzip -dc "$work/root/usr/share/man/man1/zanfor.1.gz" | grep -q "^\.TH ZANFOR 1 .*\"Zanfor $version\"" ||
  { echo "the manual page is not of $version"; status=1; }
gzip -dc "$work/root/usr/share/man/ru/man1/zanfor.1.gz" | grep -q "^\.TH ZANFOR 1 .*\"Zanfor $version\"" ||
  { echo "the Russian manual page is not of $version"; status=1; }
grep -qF "<release version=\"$version\"" "$work"/root/usr/share/metainfo/*.metainfo.xml ||
  { echo "the metadata has no release $version"; status=1; }
exit $status
