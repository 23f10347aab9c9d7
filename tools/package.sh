#!/usr/bin/env bash
# Builds the Debian package of Mivo (CPack) and prints its path.
#   bash tools/package.sh [BUILD-FOLDER]
# Without a folder a Release build is made in build-package; with one, that
# build is packaged as it stands (the test run packages its normal build).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
BUILD="${1:-build-package}"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
else
  cmake "$BUILD" -DCMAKE_INSTALL_PREFIX=/usr > /dev/null
fi
cmake --build "$BUILD" -j "$(nproc)"
(cd "$BUILD" && cpack -G DEB > /dev/null)
ls -1 "$BUILD"/mivo_*.deb | tail -n 1
