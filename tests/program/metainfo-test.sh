#!/usr/bin/env bash
# The AppStream metadata as installed: appstreamcli accepts it and the installed tree around it
# (its file name is its component's id, its launchable menu entry is installed beside it), and it
# holds a release of the program's version.
#   metainfo-test.sh APPSTREAMCLI BUILD_DIR CMAKE ZANFOR
set -euo pipefail
appstreamcli=$1 build=$2 cmake=$3 zanfor=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The project's domain ends in .example, which the validator does not know as a domain; every
# other finding fails.
check=(--no-net --strict --override=cid-maybe-not-rdns=pedantic)

DESTDIR="$work/tree" "$cmake" --install "$build" --prefix /usr >/dev/null
mapfile -t files < <(find "$work/tree/usr/share/metainfo" -name '*.xml')
[ ${#files[@]} -eq 1 ] || { echo "not one metadata file: ${files[*]}"; exit 1; }
metainfo=${files[0]}

status=0
"$appstreamcli" validate "${check[@]}" "$metainfo" || status=1
"$appstreamcli" validate-tree "${check[@]}" "$work/tree" || status=1

version=$("$zanfor" --version | sed 's/^zanfor //')
grep -qE "<release version=\"${version//./\\.}\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"" "$metainfo" ||
  { echo "no release $version in $(basename "$metainfo")"; status=1; }
exit $status
