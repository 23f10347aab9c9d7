#!/usr/bin/env bash
# Installs what is needed, builds Mivo, prepares the demo database, the
# templates and the settings file beside the program, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
bash tools/prepare-demo.sh build
exec build/app/mivo
