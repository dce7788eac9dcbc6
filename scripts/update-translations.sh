#!/usr/bin/env bash
# Brings translations/zanfor_ru.ts up to date with the sources: every text marked for
# translation is listed (new ones unfinished, for a translator), texts gone from the sources are
# dropped. The test command checks that none is left unfinished or empty.
#   scripts/update-translations.sh [TS-FILE]
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=$(command -v lupdate)
"$lupdate" -silent -no-obsolete -locations none -source-language en -target-language ru -I . \
  -tr-function-alias translate+=Translated app phonefs fm seem pbe backup program platform/ui support \
  -ts "${1:-translations/zanfor_ru.ts}"
