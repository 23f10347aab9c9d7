#!/usr/bin/env bash
# Benchmarks of a big show (3,000 cat registrations) and of a club's twenty years (200 shows, 100,000 cat
# registrations) against baselines. Builds in Release (build-bench), makes both databases, runs every pair and prints
#   ratio NAME PROGRAM_S BASELINE_S RATIO     (NAME: grid, search-exhibitor, search-cat, check, catalogue, backup,
#                                              restore, startup)
#   ratio NAME@20y PROGRAM_S BASELINE_S RATIO (the same but catalogue and startup, on the twenty years)
#   memory PEAK_MB, memory@20y PEAK_MB
#   growth NAME PROGRAM_FACTOR DATA_FACTOR    (the program's time on the twenty years over the big show's)
# The table of every run goes to standard error.
#   bash tools/bench.sh [CATS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
missing=()
for p in libbenchmark-dev sqlite3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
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
OUT=$(mktemp)
trap 'rm -f "$OUT"' EXIT
build-bench/bench/mivo-bench --db "$PWD/$SHOW" --templates "$PWD/templates" --benchmark_min_time=1 | tee "$OUT"
build-bench/bench/mivo-bench --db "$PWD/$CLUB" --templates "$PWD/templates" --label 20y \
  --benchmark_filter='^(grid|search-exhibitor|search-cat|check|backup|restore)/' --benchmark_min_time=1 | tee -a "$OUT"
# The growth of each pair's program time beside the growth of the rows it reads (grid and check: the biggest show,
# as big as the big show; searches: all exhibitors or cats; backup and restore: all registrations).
awk '
  $1 == "ratio" { split($2, n, "@"); if (n[2] == "") small[n[1]] = $3; else big[n[1]] = $3 }
  END {
    data["grid"] = 1.0; data["check"] = 1.0; data["search-exhibitor"] = 15000 / 1500; data["search-cat"] = 30000 / 3000
    data["backup"] = 100000 / 3000; data["restore"] = 100000 / 3000
    for (k in big) if (k in small) printf "growth %s %.2f %.2f\n", k, big[k] / small[k], data[k]
  }' "$OUT"
