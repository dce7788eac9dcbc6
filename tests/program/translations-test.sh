#!/usr/bin/env bash
# The Russian translation covers every text the sources mark for translation: lupdate run over
# a copy of translations/zanfor_ru.ts adds no new text, and no text is left unfinished, empty or
# without its place-markers (%1, %2, ...) of the English, and the texts looked up without Qt keep
# their printf conversions.
#   translations-test.sh SOURCE-DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source/translations/zanfor_ru.ts" "$work/ru.ts"
bash "$source/scripts/update-translations.sh" "$work/ru.ts"
python3 "$source/scripts/text-table.py" "$work/ru.ts" - Log CommandLine Messages
python3 - "$work/ru.ts" <<'PY'
import re, sys
import xml.etree.ElementTree as ET
problems = []
for context in ET.parse(sys.argv[1]).getroot().iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        source = message.findtext("source") or ""
        translation = message.find("translation")
        forms = [f.text or "" for f in translation.iter("numerusform")] or [translation.text or ""]
        where = f"{name}: {source!r}"
        if translation.get("type") in ("unfinished", "vanished", "obsolete"):
            problems.append(f"{where} is {translation.get('type')}")
        elif any(not form.strip() for form in forms):
            problems.append(f"{where} has an empty translation")
        elif any(set(re.findall(r"%\d", source)) != set(re.findall(r"%\d", f)) for f in forms):
            problems.append(f"{where} loses or adds a place-marker")
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
PY
