#!/usr/bin/env bash
# Drives the real program under a virtual X server through one import of a file of entries
# ("Extras / Meldungen einlesen...") and saves three screenshots: the review before anything is
# written, the report in the preview, and the review after the import.
#
#   bash tools/screenshots/import.sh [BUILD_DIR] [OUT_DIR]
#
# Works on a fresh demonstration database in a temporary folder, with one exhibitor entered twice
# so that one row is ambiguous. Needs xvfb, openbox, xdotool, xwd, netpbm and python3
# (tools/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="$(cd "${1:-build}" && pwd)"
OUT="${2:-$BUILD/screenshots}"
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"

# shellcheck source=tools/desktop.sh
source tools/desktop.sh
desktop_folder
"$BUILD/tools/setupdb/mivo-setupdb" "$WORK/demo.db" --demo > /dev/null
mkdir -p "$WORK/Vorlagen"
cp templates/* "$WORK/Vorlagen/"
printf '[DataBase]\r\nTyp=1\r\nFileName=%s\r\n[Ausstellung]\r\nLetzte=1\r\n[Vorlagen]\r\nPfad=%s\r\n' \
  "$WORK/demo.db" "$WORK/Vorlagen" > "$WORK/MIVO.INI"

# The file: a new exhibitor with two cats, a further cat of an exhibitor entered in the show, a cat of
# that exhibitor already entered, a row whose exhibitor is in the database twice, and a row with errors.
python3 - "$WORK/demo.db" "$WORK/meldungen.csv" << 'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
a = db.execute("""SELECT a.AusstellerID, a.Anrede, a.Vorname, a.Nachname, a.PLZ, a.Ort, t.TierName,
                  substr(t.Geburtsdatum, 1, 10), t.Geschlecht
                  FROM Aussteller a JOIN Meldungen m ON m.AusStellerID = a.AusstellerID
                  JOIN TierMeldungen tm ON tm.MeldungID = m.MeldungID JOIN Tiere t ON t.TierID = tm.TierID
                  WHERE m.AusStellungID = 1 ORDER BY a.AusstellerID LIMIT 1""").fetchone()
b = db.execute("SELECT Anrede, Vorname, Nachname, PLZ, Ort FROM Aussteller WHERE AusstellerID <> ? "
               "ORDER BY AusstellerID DESC LIMIT 1", (a[0],)).fetchone()
db.execute("INSERT INTO Aussteller (Anrede, Vorname, Nachname, PLZ, Ort) VALUES (?, ?, ?, ?, ?)", b)
db.commit()
y, m, d = a[7].split("-")
rows = [
    ["Anrede", "Vorname", "Nachname", "PLZ", "Ort", "E-Mail", "Name der Katze", "Rasse", "Geschlecht",
     "Geburtsdatum", "Klassen", "Samstag", "Sonntag", "Käfig Sa", "Käfig So", "Meldegebühr"],
    ["Frau", "Greta", "Lindner", "50667", "Köln", "greta@example.org", "Nala", "Perser", "weiblich",
     "12.03.2023", "Offene Klasse", "ja", "ja", "", "", "45,00"],
    ["Frau", "Greta", "Lindner", "50667", "Köln", "greta@example.org", "Simba", "Perser", "Kater",
     "12.03.2023", "Jugendklasse 6-10 Monate", "ja", "nein", "", "", "40,00"],
    [a[1], a[2], a[3], a[4], a[5] + " (neu)", "", "Pünktchen", "Siam", "W", "01.06.2024",
     "Jüngstenklasse 3-6 Monate", "ja", "ja", "", "", "40,00"],
    [a[1], a[2], a[3], a[4], a[5], "", a[6], "", a[8], f"{d}.{m}.{y}", "Champion", "ja", "ja", "", "", ""],
    [b[0], b[1], b[2], b[3], b[4], "", "Felix", "Maine Coon", "M", "02.02.2022", "Champion", "ja", "ja",
     "", "", "40,00"],
    ["Herr", "Paul", "Neumann", "80331", "München", "", "Tiger", "Bengal", "Katze", "31.02.2022",
     "Supermeister", "ja", "ja", "", "", "40,00"],
]
with open(sys.argv[2], "w", encoding="utf-8", newline="") as f:
    for r in rows:
        f.write(";".join(r) + "\r\n")
PY

desktop_start

export HOME="$WORK"
"$WORK/mivo" > "$WORK/mivo.log" 2>&1 &
MIVO_PID=$!

# Waits for the visible window whose title is exactly $1 and gives it the keyboard.
window() {
  local id
  if ! id="$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | tail -1)" || [ -z "$id" ]; then
    xwd -silent -id "$(xdotool getactivewindow)" | xwdtopnm 2> /dev/null | pnmtopng > "$OUT/failed.png"
    echo "Window '$1' did not appear; the window in front is in $OUT/failed.png" >&2
    exit 1
  fi
  xdotool windowactivate --sync "$id"
  sleep 0.3
  echo "$id"
}
type_text() { xdotool type --delay 30 "$1"; }
key() { xdotool key --delay 60 "$@"; }
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.2; }
shot() { xwd -silent -id "$1" | xwdtopnm 2> /dev/null | pnmtopng > "$OUT/$2"; }

window 'MIVO 2.00' > /dev/null
sleep 1
# Extras, then "Meldungen einlesen...".
key alt+x
sleep 0.3
key m
REVIEW="$(window 'Meldungen einlesen')"
# "Datei wählen..." and the file typed into the file dialog.
click "$REVIEW" 70 20
window 'Datei mit Meldungen öffnen' > /dev/null
type_text "$WORK/meldungen.csv"
key Return
sleep 1.5
REVIEW="$(window 'Meldungen einlesen')"
shot "$REVIEW" import-review.png

# "Einlesen": the ticked rows are taken and the report opens in the preview.
key alt+e
sleep 1
PREVIEW="$(timeout 20 xdotool search --sync --onlyvisible --name 'Meldungen eingelesen' | tail -1)"
xdotool windowactivate --sync "$PREVIEW"
sleep 1
shot "$PREVIEW" import-report.png
key Escape
sleep 1
REVIEW="$(window 'Meldungen einlesen')"
shot "$REVIEW" import-after.png
echo "Screenshots: $OUT/import-review.png $OUT/import-report.png $OUT/import-after.png"
