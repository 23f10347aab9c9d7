#!/usr/bin/env bash
# Benchmarks of a big show (3,000 cat registrations) against baselines.
# Builds in Release (build-bench), makes the show, runs every pair and prints
#   ratio NAME PROGRAM_S BASELINE_S RATIO     (NAME: grid, catalogue, backup, restore, startup)
#   memory PEAK_MB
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
cmake --build build-bench -j "$(nproc)" --target mivo-bench >&2
SHOW="build-bench/bigshow-$CATS.db"
if [ ! -e "$SHOW" ]; then
  build-bench/bench/mivo-bench --make-show "$SHOW" --schema schema/sqlite.sql --cats "$CATS"
fi
export QT_QPA_PLATFORM=offscreen
build-bench/bench/mivo-bench --db "$PWD/$SHOW" --templates "$PWD/templates" --benchmark_min_time=1
