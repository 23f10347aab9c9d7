#!/usr/bin/env bash
# A restore killed with SIGKILL part-way leaves the database exactly as it was
# before: the restore runs in one transaction, which the database rolls back
# when it is opened next.
#   restore_kill.sh MIVO_SETUPDB MIVO_BACKUP
set -euo pipefail
setupdb=$1
backup=$2
python=/usr/bin/python3
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$setupdb" "$work/mivo.db" --demo >/dev/null

# A large backup file: every cat of the demonstration and many more, so the restore runs long enough to be killed.
"$python" - "$work/gross.mvx" <<'PY'
import sys
with open(sys.argv[1], "w", encoding="utf-8", newline="") as f:
    f.write("DELETE FROM TierMeldungen;\r\nDELETE FROM Tiere;\r\nSET IDENTITY_INSERT Tiere ON;\r\n")
    for i in range(1, 400001):
        f.write("INSERT INTO Tiere (TierID,TierName,Titel,Geburtsdatum,Rasse) VALUES "
                "(%d,'Katze %d','O''Neill',{d '2020-01-01'},'Perser');\r\n" % (i, i))
    f.write("SET IDENTITY_INSERT Tiere OFF;\r\n\r\n\r\n")
PY

dump() {
  "$python" -c 'import sqlite3, sys
print("\n".join(sqlite3.connect(sys.argv[1]).iterdump()))' "$1"
}
dump "$work/mivo.db" > "$work/vorher.sql"

"$backup" --db "$work/mivo.db" --restore "$work/gross.mvx" > "$work/ausgabe.txt" 2>&1 &
pid=$!
# The rollback journal appears with the first change of the transaction.
while [ ! -e "$work/mivo.db-journal" ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the restore ended before it changed anything:" >&2
    cat "$work/ausgabe.txt" >&2
    exit 1
  fi
  sleep 0.01
done
# Kill it once rows are being written: the database file has grown by more than a megabyte (the page
# cache spills inserted rows into it long before the commit at the end of the file's 400,000 rows).
size_before=$(stat -c %s "$work/mivo.db")
while [ "$(stat -c %s "$work/mivo.db")" -lt $((size_before + 1048576)) ]; do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.01
done
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=
if [ ! -e "$work/mivo.db-journal" ]; then
  echo "FAIL: the restore finished before it could be killed; make the file larger" >&2
  exit 1
fi

dump "$work/mivo.db" > "$work/nachher.sql"
if ! cmp -s "$work/vorher.sql" "$work/nachher.sql"; then
  echo "FAIL: the database changed:" >&2
  diff "$work/vorher.sql" "$work/nachher.sql" | head -20 >&2
  exit 1
fi
echo "PASS: killed part-way, the database is as it was"
