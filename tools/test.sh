#!/usr/bin/env bash
# Installs what is needed, builds Mivo twice (normal and with Address- and
# UndefinedBehaviorSanitizer) and runs the whole test suite on both builds, the
# normal build a second time in a time zone with summer time, and the database
# suites once more on a throwaway PostgreSQL server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
export QT_QPA_PLATFORM=offscreen
JOBS="$(nproc)"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIVO_WERROR=ON
cmake --build build -j "$JOBS"
(cd build && ctest --output-on-failure --no-tests=error -j "$JOBS")
# Stored times are wall-clock values; a zone with summer time shows where one
# is taken for local time.
(cd build && TZ=Europe/Berlin ctest --output-on-failure --no-tests=error -j "$JOBS")
bash tools/test-postgres.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIVO_SANITIZE=ON -DMIVO_WERROR=ON
cmake --build build-asan -j "$JOBS"
(cd build-asan && ctest --output-on-failure --no-tests=error -j "$JOBS")
bash tools/test-postgres.sh build-asan

# The Debian package of the normal build: contents, installation, the installed tools.
bash tests/packaging/check-package.sh build

# Every fuzz target for a short while (longer runs: bash tools/fuzz.sh TARGET SECONDS).
# A fixed seed keeps this run repeatable; the long runs outside it draw their own.
for target in $(bash tools/fuzz.sh --list); do
  MIVO_FUZZ_SEED=1 bash tools/fuzz.sh "$target" 20
done
