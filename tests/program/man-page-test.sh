#!/usr/bin/env bash
# The manual page: man renders it without a warning, at the width of a terminal, and it names
# every option that the program's --help lists.
#   man-page-test.sh MAN PAGE ZANFOR [LOCALE]
# LOCALE is the one man renders the page in: C unless told, a UTF-8 one for a page in Cyrillic
# (which the C locale cannot show).
set -euo pipefail
man=$1 page=$2 zanfor=$3 locale=${4:-C}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
# In the C locale (and, on Debian, in C.UTF-8) \- renders as the "-" one types.
if ! LC_ALL=$locale MANWIDTH=80 "$man" --warnings -l "$page" >"$work/text" 2>"$work/warnings"; then
  echo "man failed on $page"; status=1
fi
if [ -s "$work/warnings" ]; then
  echo "man warns about $page:"; cat "$work/warnings"; status=1
fi

"$zanfor" --help >"$work/help"
mapfile -t options < <(grep -oE '^  --[a-z-]+' "$work/help" | sed 's/^ *//')
[ ${#options[@]} -gt 0 ] || { echo "no option in the help"; status=1; }
for option in "${options[@]}"; do
  if ! grep -qE -- "^ {7}${option}( |$)" "$work/text"; then
    echo "the manual page does not describe $option"; status=1
  fi
done

version=$("$zanfor" --version)
grep -qF "${version^}" "$work/text" || { echo "the manual page is not of \"$version\""; status=1; }
exit $status
