#!/usr/bin/env bash
# Makes the two pictures of the README from the real program: the main window
# after a new registration (through registration.sh) and page 1 of the demo
# show's catalogue (through mivo-render), into docs/.
#   bash tools/screenshots/readme.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
bash tools/screenshots/registration.sh "$BUILD" "$WORK"
cp "$WORK/main-window.png" docs/main-window.png
"$BUILD/tools/setupdb/mivo-setupdb" "$WORK/demo.db" --demo > /dev/null
QT_QPA_PLATFORM=offscreen "$BUILD/tools/render/mivo-render" --db "$WORK/demo.db" --templates templates \
  --document katalog --show 2 --day 0 --out "$WORK/katalog.png" > /dev/null
cp "$WORK/katalog-1.png" docs/catalogue-page.png
echo "docs/main-window.png, docs/catalogue-page.png"
