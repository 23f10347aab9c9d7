#!/usr/bin/env bash
# LibreOffice Calc opens the exhibited-cats workbook that mivo-render writes
# (the same code as the main window's button) and converts it to CSV with
# the values openpyxl reads from it. Installs libreoffice-calc when missing.
#   calc_csv.sh MIVO_SETUPDB MIVO_RENDER
set -euo pipefail
setupdb=$1
render=$2
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v soffice >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends libreoffice-calc
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$setupdb" "$work/mivo.db" --demo >/dev/null
"$render" --db "$work/mivo.db" --document tabelle --show 1 --out "$work/tiere.xlsx" >/dev/null

# A profile of its own, so that a running office or the user's settings play no part.
soffice -env:UserInstallation="file://$work/profil" --headless --norestore \
  --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir "$work" "$work/tiere.xlsx" >/dev/null 2>&1
test -s "$work/tiere.csv" || { echo "FAIL: LibreOffice wrote no CSV" >&2; exit 1; }

"$python" - "$here/readxlsx.py" "$work/tiere.xlsx" "$work/tiere.csv" <<'PY'
import csv, json, subprocess, sys
reader, workbook, converted = sys.argv[1:4]
sheet = json.loads(subprocess.run([sys.executable, reader, workbook], check=True, capture_output=True,
                                  text=True).stdout)
expected = [[str(cell["value"]) for cell in row] for row in sheet["rows"]]
with open(converted, encoding="utf-8", newline="") as f:
    got = [row + [""] * (9 - len(row)) for row in csv.reader(f)]
if len(expected) < 10 or expected[0][:3] != ["Katze", "Rasse", "Aussteller"]:
    sys.exit("FAIL: unexpected workbook: %r" % expected[:2])
if got != expected:
    for i, (a, b) in enumerate(zip(expected, got)):
        if a != b:
            sys.exit("FAIL: row %d differs:\n  openpyxl: %r\n  Calc:     %r" % (i + 1, a, b))
    sys.exit("FAIL: %d rows from openpyxl, %d from Calc" % (len(expected), len(got)))
print("PASS: Calc reads the same %d rows" % len(got))
PY
