#!/usr/bin/env bash
# Enters three registrations into the real program by keyboard alone, under a
# virtual X server with a window manager, and prints how many keys each took
# (a key with Alt, Ctrl or Shift counts as one key, each typed character as one):
#   1. a known exhibitor with one known cat in one class;
#   2. a new exhibitor with two new cats (the second Saturday only), two classes each;
#   3. changing registration 2: one cat removed, another added, a class changed.
# Then it checks what was stored in the database and says so.
#
#   bash tools/keys/registrations.sh [BUILD_DIR]
#
# Works on a fresh demonstration database in a temporary folder; the program is
# copied there so that its settings file lies beside it. Run by hand, not by the
# test suite. Needs xvfb, openbox, xdotool, x11-utils (xwd), netpbm, python3 (tools/install-deps.sh).
set -euo pipefail
export LC_ALL=C.UTF-8
cd "$(dirname "$0")/../.."
BUILD="$(cd "${1:-build}" && pwd)"

# shellcheck source=tools/desktop.sh
source tools/desktop.sh
desktop_folder
DB="$WORK/demo.db"
"$BUILD/tools/setupdb/mivo-setupdb" "$DB" --demo > /dev/null
# A new show beside the demonstration's: every exhibitor and cat is known from earlier shows, none is
# registered yet.
SHOW="$(python3 - "$DB" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
cur = db.execute("insert into Ausstellungen (bez, ort, datum) select 'Winterschau', ort, datum from Ausstellungen "
                 "where AusstellungID=2")
db.commit()
print(cur.lastrowid)
PY
)"
printf '[DataBase]\r\nTyp=1\r\nFileName=%s\r\n[Ausstellung]\r\nLetzte=%s\r\n' "$DB" "$SHOW" > "$WORK/MIVO.INI"

sql() { python3 - "$DB" "$1" <<'PY'
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchall()
for row in rows:
    print("|".join("" if v is None else str(v) for v in row))
PY
}

# Registration 1: an exhibitor without a registration in the show who has a cat from earlier
# shows; the shortest surname and cat-name beginnings that put them at the top of the lists.
read -r KNOWN_ID SURNAME_KEYS CAT_ID CAT_KEYS < <(python3 - "$DB" "$SHOW" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1]); show = int(sys.argv[2])
people = db.execute("select AusstellerID, Nachname, coalesce(Vorname,''), coalesce(Plz,''), coalesce(Ort,'') "
                    "from Aussteller where active='J'").fetchall()
def first(rows, typed, index):
    hits = sorted((r for r in rows if r[index].casefold().startswith(typed.casefold())), key=lambda r: r[1:])
    return hits[0][0] if hits else None
for pid, name, *_ in sorted(people, key=lambda r: r[1:]):
    if not name.isalpha() or db.execute("select 1 from Meldungen where AusstellerID=? and AusstellungID=?",
                                        (pid, show)).fetchone():
        continue
    cats = db.execute("select TierID, Tiername from Tiere t where exists (select 1 from TierMeldungen tm join "
                      "Meldungen m on m.MeldungID=tm.MeldungID where tm.TierID=t.TierID and m.AusstellerID=?) "
                      "and not exists (select 1 from TierMeldungen tm join Meldungen m on m.MeldungID=tm.MeldungID "
                      "where tm.TierID=t.TierID and m.AusstellerID=? and m.AusstellungID=?)", (pid, pid, show)).fetchall()
    cats = [c for c in cats if c[1][:1].isalpha()]
    if not cats:
        continue
    surname = next(name[:n] for n in range(1, len(name) + 1) if first(people, name[:n], 1) == pid)
    cid, cname = sorted(cats, key=lambda c: c[1])[-1]
    typed = next(cname[:n] for n in range(1, len(cname) + 1)
                 if sorted((c for c in cats if c[1].casefold().startswith(cname[:n].casefold())),
                           key=lambda c: c[1])[0][0] == cid)
    print(pid, surname.lower(), cid, typed.lower().replace(" ", "_"))
    break
PY
)
CAT_KEYS="${CAT_KEYS//_/ }"

desktop_start
export HOME="$WORK"
"$WORK/mivo" > "$WORK/mivo.log" 2>&1 &
MIVO_PID=$!

KEYS=0
# Waits for the visible window whose title is exactly $1 (it is the program's to activate).
window() {
  if ! timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" > /dev/null; then
    xwd -silent -id "$(xdotool getactivewindow)" | xwdtopnm 2> /dev/null | pnmtopng > "$BUILD/keys-failed.png"
    echo "Window '$1' did not appear; the window in front is in $BUILD/keys-failed.png" >&2
    exit 1
  fi
  sleep 0.4
}
key() { KEYS=$((KEYS + $#)); xdotool key --delay 80 "$@"; sleep 0.1; }
type_text() { KEYS=$((KEYS + ${#1})); xdotool type --delay 60 "$1"; sleep 0.1; }
fail() { echo "FAILED: $1" >&2; exit 1; }

# The cat registration dialog: Saturday's cage, Sunday's ("+" takes Saturday's, empty for Saturday only),
# then each class by its first letter and Space; Enter on a class confirms.
cat_entry() {
  local sa=$1 so=$2
  shift 2
  window "$1"
  shift
  type_text "$sa"
  key Tab
  if [ "$so" = "+" ]; then key plus; fi
  key Tab
  for letter in "$@"; do
    type_text "$letter"
    key space
  done
  key Return
}

MAIN='MIVO 2.00'
window "$MAIN"
sleep 1

# 1. A known exhibitor with one known cat, one class.
KEYS=0
key F4
window 'Aussteller festlegen'
type_text "$SURNAME_KEYS"
key Return
key F8
window 'Neue Meldung'
key F7
window 'Katze melden ...'
type_text "$CAT_KEYS"
key Return
key F8
cat_entry 30 + 'Katze anmelden...' o
window 'Neue Meldung'
key alt+e; type_text 1
key alt+p; type_text '42,00'
key alt+o
sleep 1
FIRST=$KEYS

# 2. A new exhibitor with two new cats (the second on Saturday only), two classes each.
KEYS=0
window "$MAIN"
key F4
window 'Aussteller festlegen'
key F7
window 'Neuer Aussteller'
type_text 'Herr'
key Tab; type_text 'Brandt'
key Tab; type_text 'Jonas'
key alt+r; type_text 'Köln'
key alt+o
window 'Neue Meldung'
new_cat() {
  key F7
  window 'Katze melden ...'
  key F7
  window 'Neue Katze'
  type_text "$1"
  key Tab Tab; type_text '01.02.2023'
  key Tab; type_text "$2"
  key Tab; type_text "$3"
  key alt+o
}
new_cat 'Mira' 'Perser' 'w'
cat_entry 41 + 'Katze anmelden...' o j
window 'Neue Meldung'
new_cat 'Theo' 'Siam' 'm'
cat_entry 42 '' 'Katze anmelden...' n k
window 'Neue Meldung'
key alt+e; type_text 2
key alt+p; type_text '84,00'
key alt+o
sleep 1
SECOND=$KEYS

# 3. Registration 2 changed: Mira removed, Lotta added, Theo's Kontrollklasse changed to Wurfklasse.
KEYS=0
window "$MAIN"
# The search field (the grid has the focus after a registration), Brandt's first line, F9.
key Tab; type_text 'bra'
key Return
key shift+Tab
key F9
window 'Meldung ändern'
# The dialog's cat list is sorted as entered: Mira, Theo. The focus is on Mira.
key F6
new_cat 'Lotta' 'Perser' 'w'
cat_entry 43 + 'Katze anmelden...' o
window 'Meldung ändern'
# Theo is the first line now.
key Home
key F9
window 'Anmeldung bearbeiten ...'
# In the classes: k (Kontrollklasse) and Space unticks it, w (Wurfklasse) and Space ticks it.
key Tab Tab
type_text k; key space
type_text w; key space
key Return
window 'Meldung ändern'
key alt+o
sleep 1
THIRD=$KEYS

# What was stored.
classes() {
  sql "select coalesce(tm.Samstag,'')||coalesce(tm.Sonntag,'')||' '||coalesce(tm.KaefigNrSa,'')||'/'||coalesce(tm.KaefigNrSo,'')||' '||coalesce(tm.Ausklassen,'') from TierMeldungen tm join Meldungen m on m.MeldungID=tm.MeldungID join Tiere t on t.TierID=tm.TierID where m.AusstellungID=$SHOW and $1"
}
[ "$(classes "tm.TierID=$CAT_ID and m.AusstellerID=$KNOWN_ID")" = "JJ 30/30 Offene Klasse" ] ||
  fail "registration 1: $(classes "m.AusstellerID=$KNOWN_ID")"
[ "$(sql "select EinzelKaefige||' '||printf('%.2f',Preis) from Meldungen where AusstellerID=$KNOWN_ID and AusstellungID=$SHOW")" = "1 42.00" ] ||
  fail "registration 1: cages and fee"
BRANDT="a.Nachname='Brandt'"
[ "$(sql "select count(*) from Meldungen m join Aussteller a on a.AusstellerID=m.AusstellerID where $BRANDT and m.AusstellungID=$SHOW")" = 1 ] ||
  fail "registration 2 not stored once"
GOT="$(classes "m.AusstellerID=(select AusstellerID from Aussteller a where $BRANDT) order by t.Tiername")"
WANTED="JJ 43/43 Offene Klasse
JN 42/ Wurfklasse, Novizenklasse"
[ "$GOT" = "$WANTED" ] || fail "registration 3: $GOT"
[ "$(sql "select EinzelKaefige||' '||printf('%.2f',Preis) from Meldungen m join Aussteller a on a.AusstellerID=m.AusstellerID where $BRANDT")" = "2 84.00" ] ||
  fail "registration 2: cages and fee"

echo "1. known exhibitor, one known cat, one class:             $FIRST keys (typed \"$SURNAME_KEYS\" and \"$CAT_KEYS\")"
echo "2. new exhibitor, two new cats (one Saturday only):       $SECOND keys"
echo "3. change: one cat removed, one added, one class changed: $THIRD keys"
