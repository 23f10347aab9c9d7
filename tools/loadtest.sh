#!/usr/bin/env bash
# The load test: N desks at once on one PostgreSQL database, for N = 1, 4 and 8 (see tools/loadtest/main.cpp),
# each for SECONDS seconds, on a throwaway server of its own (initdb + pg_ctl in a temporary folder, listening on
# 127.0.0.1 only, password login), which is always stopped and removed afterwards. Prints, for each N, the
# violations found and one line "loadtest desks=N seconds=… saves=… saves_per_s=… refused_conflicts=…
# other_failures=… violations=…"; exit status 1 when any run found a violation.
#
#     bash tools/loadtest.sh [BUILD_DIR] [SECONDS] [DESKS...]      (default: build 20 1 4 8)
#
# Needs postgresql and odbc-postgresql (tools/test-postgres.sh installs them) and a build of mivo-loadtest.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
BUILD="$(cd "${1:-build}" && pwd)"
SECONDS_PER_RUN="${2:-20}"
shift $(($# > 2 ? 2 : $#))
DESKS=("$@")
[ "${#DESKS[@]}" -gt 0 ] || DESKS=(1 4 8)
LOADTEST="$BUILD/tools/loadtest/mivo-loadtest"
[ -x "$LOADTEST" ] || { echo "$LOADTEST fehlt: cmake --build $BUILD --target mivo-loadtest"; exit 2; }

# shellcheck source=tools/pgcluster.sh
source tools/pgcluster.sh
throwaway_cluster mivo-loadtest 2
"${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$WORK/data" -l "$WORK/server.log" -w -t 60 \
  -o "-c listen_addresses=127.0.0.1 -p $PORT -k $WORK -c fsync=off -c max_connections=50" start >/dev/null ||
  { cat "$WORK/server.log"; exit 2; }
echo "PostgreSQL server for the load test on 127.0.0.1:$PORT, $SECONDS_PER_RUN s per run"

export PGPASSWORD="$PASSWORD"
psql_admin() { psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$PORT" -U "$ADMIN" "$@"; }
# Without the password: the desks take it from MIVO_PASSWORD, so that it shows in no process list.
connect_text() { echo "Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=$PORT;Database=$1;Uid=$ADMIN"; }

status=0
for desks in "${DESKS[@]}"; do
  for db in "mivo_load_$desks" "mivo_load_${desks}_restore"; do
    psql_admin -d postgres -c "CREATE DATABASE $db"
    psql_admin -d "$db" -f "$ROOT/schema/postgresql.sql" >/dev/null
  done
  run=0
  env -u PGPASSWORD MIVO_PASSWORD="$PASSWORD" QT_QPA_PLATFORM=offscreen "$LOADTEST" \
    --connect "$(connect_text "mivo_load_$desks")" --restore-into "$(connect_text "mivo_load_${desks}_restore")" \
    --desks "$desks" --seconds "$SECONDS_PER_RUN" || run=$?
  [ "$run" -eq 0 ] || status=1
done
exit "$status"
