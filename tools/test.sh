#!/usr/bin/env bash
# Installs what is needed, builds Mivo twice (normal and with Address- and
# UndefinedBehaviorSanitizer) and runs the whole test suite on both builds, the
# normal build a second time in a time zone with summer time, and the database
# suites once more on a throwaway PostgreSQL server. Every step gives the same
# result on every run: nothing in it is bounded by time or reads what an earlier
# run left behind.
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

# Fuzzing is left to tools/fuzz.sh: a run bounded by time reaches further on a fast
# machine than on a slow one and so is no gate. What it found and every seed input
# are replayed above by the tst_fuzz_* tests of both builds, the same on every run.
