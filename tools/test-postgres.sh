#!/usr/bin/env bash
# Runs the database suites against a throwaway PostgreSQL server reached
# through psqlODBC, as well as the shipped schema and the demonstration
# documents: starts a cluster of its own (initdb + pg_ctl in a temporary
# folder, listening on 127.0.0.1 only, password login), runs the tests,
# backs the demonstration show up with mivo-backup and restores it into
# the emptied database and into one with serial keys, stops the server in
# the middle of a restore and of a registration save (and starts it again),
# runs a short load test of two desks at once (tools/loadtest.sh), and
# always stops and removes the cluster, also when a test fails.
#
#     bash tools/test-postgres.sh [BUILD_DIR]      (default: build)
#
# Installs postgresql and odbc-postgresql when they are missing. As root the
# server runs as the user postgres (or nobody), since PostgreSQL refuses to
# run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
BUILD="$(cd "${1:-build}" && pwd)"

# The suites that run on both SQLite and the server.
SERVER_SUITES='^(tst_sqldialect|tst_recordset|tst_zradotable|tst_sqlobj|tst_meldung|tst_ausklassenliste|tst_documentdata|tst_sammeldruck|tst_roundtrip|tst_postgresrows)$'

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
missing=()
for p in postgresql odbc-postgresql; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# shellcheck source=tools/pgcluster.sh
source tools/pgcluster.sh
throwaway_cluster mivo-postgres 1
# Two commands for the fault tests, as scripts a test program can run: one starts the server (again, too,
# once a stop has ended), the other stops it as soon as a statement waits in pg_sleep, where a test's trigger
# holds a save or a restore before its end.
RUNAS_TEXT="${RUNAS[*]}"
( umask 077
  cat >"$WORK/start-server.sh" <<SCRIPT
#!/usr/bin/env bash
for _ in \$(seq 1 600); do [ -f "$WORK/data/postmaster.pid" ] || break; sleep 0.1; done
exec $RUNAS_TEXT "$PGBIN/pg_ctl" -D "$WORK/data" -l "$WORK/server.log" -w -t 60 \\
  -o "-c listen_addresses=127.0.0.1 -p $PORT -k $WORK -c fsync=off -c max_connections=50" start >/dev/null
SCRIPT
  cat >"$WORK/stop-when-waiting.sh" <<SCRIPT
#!/usr/bin/env bash
for _ in \$(seq 1 1200); do
  waiting=\$(psql -X -At -h 127.0.0.1 -p $PORT -U $ADMIN -d postgres \\
    -c "SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep'" 2>/dev/null || echo 0)
  if [ "\$waiting" != 0 ]; then
    exec $RUNAS_TEXT "$PGBIN/pg_ctl" -D "$WORK/data" -m fast -w stop >/dev/null
  fi
  sleep 0.1
done
echo "stop-when-waiting: no statement waited" >&2
exit 1
SCRIPT
  chmod 700 "$WORK/start-server.sh" "$WORK/stop-when-waiting.sh" )
"$WORK/start-server.sh" || { cat "$WORK/server.log"; exit 1; }
echo "PostgreSQL test server on 127.0.0.1:$PORT"

export PGPASSWORD="$PASSWORD"
psql_admin() { psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$PORT" -U "$ADMIN" "$@"; }
connect_text() { echo "Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=$PORT;Database=$1;Uid=$ADMIN;Pwd=$PASSWORD"; }
# The same without the password, which the tools then take from MIVO_PASSWORD.
connect_text_without_password() { echo "Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=$PORT;Database=$1;Uid=$ADMIN"; }

failed=0

# 1. The suites, on fresh server databases; a suite may stop and start the server for its fault tests.
export MIVO_TEST_CONNECT="$(connect_text postgres)"
export MIVO_TEST_SERVER_STOP="$WORK/stop-when-waiting.sh" MIVO_TEST_SERVER_START="$WORK/start-server.sh"
(cd "$BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -R "$SERVER_SUITES") || failed=1
unset MIVO_TEST_CONNECT MIVO_TEST_SERVER_STOP MIVO_TEST_SERVER_START

# 2. The schema as an administrator runs it.
psql_admin -d postgres -c "CREATE DATABASE mivo_psql"
if psql_admin -d mivo_psql -f "$ROOT/schema/postgresql.sql" >"$WORK/psql.log" 2>&1; then
  echo "schema/postgresql.sql: loaded with psql -f"
else
  cat "$WORK/psql.log"; echo "schema/postgresql.sql: psql -f failed"; failed=1
fi

# 3. The demonstration show on the server prints the same documents as from SQLite.
psql_admin -d postgres -c "CREATE DATABASE mivo_demo"
export QT_QPA_PLATFORM=offscreen
"$BUILD/tools/setupdb/mivo-setupdb" "$WORK/demo.db" --demo >/dev/null || failed=1
if "$BUILD/tools/setupdb/mivo-setupdb" --connect "$(connect_text mivo_demo)" --demo; then
  for document in "katalog --day 0" "katalog --day 1" "meld --exhibitor 1" "taek --exhibitor 1" \
    "urkunde --tiermeldung 1 --klasse Offene_Klasse"; do
    # shellcheck disable=SC2086
    set -- $document
    name="$1-$3"
    "$BUILD/tools/render/mivo-render" --db "$WORK/demo.db" --templates "$ROOT/templates" --document $document \
      --show 1 --out "$WORK/$name-sqlite.pdf" >/dev/null 2>&1 || { echo "$name: rendering from SQLite failed"; failed=1; continue; }
    "$BUILD/tools/render/mivo-render" --connect "$(connect_text mivo_demo)" --templates "$ROOT/templates" \
      --document $document --show 1 --out "$WORK/$name-server.pdf" >/dev/null 2>&1 ||
      { echo "$name: rendering from the server failed"; failed=1; continue; }
    pdftotext -layout "$WORK/$name-sqlite.pdf" "$WORK/$name-sqlite.txt"
    pdftotext -layout "$WORK/$name-server.pdf" "$WORK/$name-server.txt"
    if [ -s "$WORK/$name-sqlite.txt" ] && cmp -s "$WORK/$name-sqlite.txt" "$WORK/$name-server.txt"; then
      echo "$name: same text from the server as from SQLite"
    else
      diff "$WORK/$name-sqlite.txt" "$WORK/$name-server.txt" | head -20
      echo "$name: the texts differ"; failed=1
    fi
  done
  # The pre-show check finds the same on the server as in the file.
  for show in 1 2; do
    sqlite_status=0; server_status=0
    "$BUILD/tools/check/mivo-check" --db "$WORK/demo.db" --show "$show" >"$WORK/check-sqlite.txt" 2>&1 ||
      sqlite_status=$?
    "$BUILD/tools/check/mivo-check" --connect "$(connect_text mivo_demo)" --show "$show" >"$WORK/check-server.txt" 2>&1 ||
      server_status=$?
    if [ "$sqlite_status" -le 1 ] && [ "$sqlite_status" = "$server_status" ] &&
      cmp -s "$WORK/check-sqlite.txt" "$WORK/check-server.txt"; then
      echo "mivo-check show $show: same findings on the server as from SQLite"
    else
      diff "$WORK/check-sqlite.txt" "$WORK/check-server.txt" | head -20
      echo "mivo-check show $show: the findings differ (exit $sqlite_status / $server_status)"; failed=1
    fi
  done
  # A database that holds tables is refused and left as it is.
  if "$BUILD/tools/setupdb/mivo-setupdb" --connect "$(connect_text mivo_demo)" --demo >/dev/null 2>&1; then
    echo "mivo-setupdb --connect: a filled database was not refused"; failed=1
  elif [ "$(psql_admin -d mivo_demo -At -c 'SELECT count(*) FROM tiere')" != 100 ]; then
    echo "mivo-setupdb --connect: the refused run changed the database"; failed=1
  else
    echo "mivo-setupdb --connect: a filled database is refused and left as it is"
  fi
else
  failed=1
fi

# 4. A backup of the demonstration show on the server, restored into the emptied database (identity keys)
#    and into a database whose keys are serial columns: same rows, and the key sequences stand past the
#    restored keys, so that the next new row gets a fresh key.
table_contents() {
  local db="$1" table
  for table in $(psql_admin -d "$db" -At -c "SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1"); do
    echo "== $table"
    psql_admin -d "$db" -At -c "SELECT * FROM $table ORDER BY 1"
  done
}
# Prints every key sequence whose next value is not above the largest key of its column.
sequences_behind() {
  local db="$1" seq col tab largest next
  psql_admin -d "$db" -At -F ' ' -c "SELECT s.oid::regclass, quote_ident(a.attname), c.oid::regclass
      FROM pg_depend d JOIN pg_class s ON s.oid = d.objid AND s.relkind = 'S'
      JOIN pg_class c ON c.oid = d.refobjid JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = d.refobjsubid
      WHERE d.deptype IN ('a', 'i')" | while read -r seq col tab; do
    largest="$(psql_admin -d "$db" -At -c "SELECT coalesce(max($col), 0) FROM $tab")"
    next="$(psql_admin -d "$db" -At -c "SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END FROM $seq")"
    [ "$next" -gt "$largest" ] || echo "$seq: next $next, largest key $largest"
  done
}
new_key_is_fresh() {
  local db="$1" largest key
  largest="$(psql_admin -d "$db" -At -c 'SELECT max(ausstellungid) FROM ausstellungen')"
  key="$(psql_admin -d "$db" -At -c "INSERT INTO ausstellungen (bez) VALUES ('Neu') RETURNING ausstellungid" | head -n 1)"
  [ -n "$largest" ] && [ -n "$key" ] && [ "$key" -gt "$largest" ]
}
round_trip() {
  local db="$1" backup="$2" label="$3"
  "$BUILD/tools/backup/mivo-backup" --connect "$(connect_text "$db")" --restore "$backup" >"$WORK/restore.log" 2>&1 ||
    { cat "$WORK/restore.log"; echo "$label: mivo-backup --restore failed"; failed=1; return; }
  table_contents "$db" >"$WORK/after-$db.txt"
  if ! cmp -s "$WORK/before.txt" "$WORK/after-$db.txt"; then
    diff "$WORK/before.txt" "$WORK/after-$db.txt" | head -20
    echo "$label: the restored rows differ"; failed=1
  elif [ -n "$(sequences_behind "$db")" ]; then
    sequences_behind "$db"; echo "$label: a key sequence stayed behind the restored keys"; failed=1
  elif ! new_key_is_fresh "$db"; then
    echo "$label: a new row did not get a fresh key"; failed=1
  else
    echo "$label: same rows after the restore, new rows get fresh keys"
  fi
}
psql_admin -d postgres -c "CREATE DATABASE mivo_backup"
if env -u PGPASSWORD MIVO_PASSWORD="$PASSWORD" "$BUILD/tools/setupdb/mivo-setupdb" --connect "$(connect_text_without_password mivo_backup)" \
  --demo >/dev/null &&
  mkdir -p "$WORK/backup" &&
  env -u PGPASSWORD MIVO_PASSWORD="$PASSWORD" "$BUILD/tools/backup/mivo-backup" --connect "$(connect_text_without_password mivo_backup)" \
    --out "$WORK/backup" >"$WORK/backup.log" 2>&1; then
  backup_file="$(tail -n 1 "$WORK/backup.log")"
  table_contents mivo_backup >"$WORK/before.txt"
  tables="$(psql_admin -d mivo_backup -At -c "SELECT string_agg(tablename, ', ') FROM pg_tables WHERE schemaname = 'public'")"
  psql_admin -d mivo_backup -c "TRUNCATE $tables RESTART IDENTITY"
  round_trip mivo_backup "$backup_file" "mivo-backup --connect, identity keys"
  psql_admin -d postgres -c "CREATE DATABASE mivo_serial"
  sed 's/INTEGER GENERATED BY DEFAULT AS IDENTITY/SERIAL/' "$ROOT/schema/postgresql.sql" >"$WORK/serial.sql"
  if psql_admin -d mivo_serial -f "$WORK/serial.sql" >"$WORK/psql-serial.log" 2>&1; then
    round_trip mivo_serial "$backup_file" "mivo-backup --connect, serial keys"
  else
    cat "$WORK/psql-serial.log"; echo "serial schema: psql -f failed"; failed=1
  fi
else
  cat "$WORK/backup.log" 2>/dev/null; echo "mivo-backup --connect: the backup failed"; failed=1
fi

# 5. The server stops in the middle of a restore: mivo-backup ends with a German message and no success, and
#    once the server runs again the database is as it was. A trigger holds the restore at its first cat, after
#    every show, class and exhibitor has been deleted and written anew.
psql_admin -d postgres -c "CREATE DATABASE mivo_fault"
if [ -n "${backup_file:-}" ] &&
  "$BUILD/tools/setupdb/mivo-setupdb" --connect "$(connect_text mivo_fault)" --demo >/dev/null; then
  # Unlike the backup, so that a restore that went through would show.
  psql_admin -d mivo_fault -c "UPDATE aussteller SET nachname = 'Vor der Sicherung'"
  psql_admin -d mivo_fault -c "CREATE FUNCTION warten() RETURNS trigger LANGUAGE plpgsql AS \$\$
      BEGIN PERFORM pg_sleep(300); RETURN NULL; END; \$\$;
    CREATE TRIGGER warten AFTER INSERT ON tiere FOR EACH STATEMENT EXECUTE FUNCTION warten()"
  table_contents mivo_fault >"$WORK/fault-before.txt"
  "$WORK/stop-when-waiting.sh" &
  stopper=$!
  status=0
  "$BUILD/tools/backup/mivo-backup" --connect "$(connect_text mivo_fault)" --restore "$backup_file" \
    >"$WORK/fault.log" 2>&1 || status=$?
  stopped=0
  wait "$stopper" || stopped=$?
  "$WORK/start-server.sh" || { cat "$WORK/server.log"; echo "the server did not start again"; exit 1; }
  table_contents mivo_fault >"$WORK/fault-after.txt"
  if [ "$stopped" -ne 0 ]; then
    cat "$WORK/fault.log"; echo "server stopped during a restore: the stop never found the restore"; failed=1
  elif [ "$status" -eq 0 ] || grep -q "erfolgreich" "$WORK/fault.log" ||
    ! grep -q "Datenimport abgebrochen!" "$WORK/fault.log" ||
    ! grep -q "Die Verbindung zum Datenbankserver ist unterbrochen" "$WORK/fault.log"; then
    cat "$WORK/fault.log"; echo "server stopped during a restore: no German failure message (exit $status)"; failed=1
  elif ! cmp -s "$WORK/fault-before.txt" "$WORK/fault-after.txt"; then
    diff "$WORK/fault-before.txt" "$WORK/fault-after.txt" | head -20
    echo "server stopped during a restore: the database changed"; failed=1
  else
    echo "server stopped during a restore: reported in German, the database is as it was"
  fi
else
  echo "server stopped during a restore: no backup or demo database to work on"; failed=1
fi

# 6. A short load test: two desks making 150 attempts each at once, one of them backing up meanwhile; no
#    invariant may break, and the backup restores into an empty database (tools/loadtest.sh runs the long one).
for db in mivo_load mivo_load_restore; do
  psql_admin -d postgres -c "CREATE DATABASE $db"
  psql_admin -d "$db" -f "$ROOT/schema/postgresql.sql" >/dev/null
done
load_status=0
env -u PGPASSWORD MIVO_PASSWORD="$PASSWORD" "$BUILD/tools/loadtest/mivo-loadtest" \
  --connect "$(connect_text_without_password mivo_load)" \
  --restore-into "$(connect_text_without_password mivo_load_restore)" --desks 2 --operations 150 \
  >"$WORK/loadtest.log" 2>&1 || load_status=$?
if [ "$load_status" -eq 0 ]; then
  echo "load test, 2 desks: $(tail -n 1 "$WORK/loadtest.log")"
else
  head -40 "$WORK/loadtest.log"; echo "load test, 2 desks: violations or failure (exit $load_status)"; failed=1
fi

if [ "$failed" -ne 0 ]; then
  echo "PostgreSQL tests FAILED"
  exit 1
fi
echo "PostgreSQL tests passed"
