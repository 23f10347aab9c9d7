#!/usr/bin/env bash
# Benchmarks of a big show (3,000 cat registrations) and of a club's twenty years (200 shows, 100,000 cat
# registrations) against baselines. Builds in Release (build-bench), makes both databases, runs every pair and prints
#   ratio NAME PROGRAM_S BASELINE_S RATIO     (NAME: grid, search-exhibitor, search-cat, check, catalogue, backup,
#                                              restore, startup)
#   ratio NAME@20y PROGRAM_S BASELINE_S RATIO (the same but catalogue and startup, on the twenty years)
#   memory PEAK_MB, memory@20y PEAK_MB
#   growth NAME PROGRAM_FACTOR DATA_FACTOR    (the program's time on the twenty years over the big show's)
#   ratio NAME@pg PROGRAM_S BASELINE_S RATIO  (grid, backup and restore of the big show on a throwaway PostgreSQL
#                                              server, against psql and pg_dump; the server is always stopped)
# The table of every run goes to standard error.
#   bash tools/bench.sh [CATS]
# BENCH_PAIRS (a regular expression of pair names, default all) runs only those pairs; BENCH_SERVER=0 leaves the
# server out; BENCH_MIN_TIME (default 1) is the least time in seconds each side of a pair runs; BENCH_SEARCH_LIMIT
# (default 900) the seconds after which the cat search of the twenty years is given up.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
missing=()
for p in libbenchmark-dev sqlite3 postgresql odbc-postgresql; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
CATS="${1:-3000}"
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIVO_BENCH=ON > /dev/null
cmake --build build-bench -j2 --target mivo-bench >&2
SHOW="build-bench/bigshow-$CATS.db"
if [ ! -e "$SHOW" ]; then
  build-bench/bench/mivo-bench --make-show "$SHOW" --schema schema/sqlite.sql --cats "$CATS"
fi
CLUB="build-bench/club-20y.db"
if [ ! -e "$CLUB" ]; then
  build-bench/bench/mivo-bench --make-club "$CLUB" --schema schema/sqlite.sql
fi
export QT_QPA_PLATFORM=offscreen
PAIRS="${BENCH_PAIRS:-.*}"
MIN_TIME="${BENCH_MIN_TIME:-1}"
OUT=$(mktemp)
# The server of the last part is stopped and removed by its own trap (tools/pgcluster.sh), which also removes OUT.
trap 'rm -f "$OUT"' EXIT
bench() { build-bench/bench/mivo-bench --templates "$PWD/templates" --benchmark_min_time="$MIN_TIME" "$@"; }
bench --db "$PWD/$SHOW" --benchmark_filter="^($PAIRS)/" | tee "$OUT"
# On the twenty years the cat search goes last, so that a slow search holds up none of the other pairs.
chosen=()
for pair in grid search-exhibitor check backup restore; do
  [[ ! $pair =~ ^($PAIRS)$ ]] || chosen+=("$pair")
done
if [ "${#chosen[@]}" -gt 0 ]; then
  bench --db "$PWD/$CLUB" --label 20y --benchmark_filter="^($(IFS='|'; echo "${chosen[*]}"))/" | tee -a "$OUT"
fi
if [[ search-cat =~ ^($PAIRS)$ ]]; then
  LIMIT="${BENCH_SEARCH_LIMIT:-900}"
  status=0
  timeout "$LIMIT" build-bench/bench/mivo-bench --templates "$PWD/templates" --benchmark_min_time="$MIN_TIME" \
    --db "$PWD/$CLUB" --label 20y --no-memory --benchmark_filter='^search-cat/' | tee -a "$OUT" || status=$?
  [ "$status" -ne 124 ] || echo "search-cat@20y did not end within $LIMIT s"
fi
# The growth of each pair's program time beside the growth of the rows it reads (grid and check: the biggest show,
# as big as the big show; searches: all exhibitors or cats; backup and restore: all registrations).
awk '
  $1 == "ratio" { split($2, n, "@"); if (n[2] == "") small[n[1]] = $3; else if (n[2] == "20y") big[n[1]] = $3 }
  END {
    data["grid"] = 1.0; data["check"] = 1.0; data["search-exhibitor"] = 15000 / 1500; data["search-cat"] = 30000 / 3000
    data["backup"] = 100000 / 3000; data["restore"] = 100000 / 3000
    for (k in big) if (k in small) printf "growth %s %.2f %.2f\n", k, big[k] / small[k], data[k]
  }' "$OUT"

[ "${BENCH_SERVER:-1}" != 0 ] || exit 0
# The same show on a throwaway PostgreSQL server (127.0.0.1, password login), reached through psqlODBC.
# shellcheck source=tools/pgcluster.sh
source tools/pgcluster.sh
throwaway_cluster mivo-bench 2
trap 'stop_server; rm -f "$OUT"' EXIT
"${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$WORK/data" -l "$WORK/server.log" -w -t 60 \
  -o "-c listen_addresses=127.0.0.1 -p $PORT -k $WORK" start >/dev/null || { cat "$WORK/server.log"; exit 2; }
export PGHOST=127.0.0.1 PGPORT="$PORT" PGUSER="$ADMIN" PGPASSWORD="$PASSWORD" PGDATABASE=mivo_bench
for db in mivo_bench mivo_bench_restore; do
  psql -X -q -v ON_ERROR_STOP=1 -d postgres -c "CREATE DATABASE $db"
  psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f schema/postgresql.sql >/dev/null
done
# On the server: the grid, the backup and the restore, against psql, pg_dump and psql -1 -f.
server=()
for pair in grid backup restore; do
  [[ ! $pair =~ ^($PAIRS)$ ]] || server+=("$pair")
done
[ "${#server[@]}" -gt 0 ] || exit 0
# Without the password: the program takes it from MIVO_PASSWORD, so that it shows in no process list.
MIVO_PASSWORD="$PASSWORD" bench --db "$PWD/$SHOW" --label pg \
  --connect "Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=$PORT;Database=mivo_bench;Uid=$ADMIN" \
  --restore-into mivo_bench_restore --benchmark_filter="^($(IFS="|"; echo "${server[*]}"))/"
