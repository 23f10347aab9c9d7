#!/usr/bin/env bash
# Builds the Debian package from a build folder, looks at its contents,
# installs it on this machine, runs the installed tools from their installed
# paths, starts the installed program, and removes the package again.
#   bash tests/packaging/check-package.sh BUILD-FOLDER
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="$1"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

deb="$(bash tools/package.sh "$BUILD" | tail -n 1)"
echo "Paket: $deb"
contents="$(dpkg -c "$deb" | awk '{print $6}')"
for f in ./usr/bin/mivo ./usr/bin/mivo-setupdb ./usr/bin/mivo-render ./usr/bin/mivo-import \
         ./usr/share/applications/mivo.desktop ./usr/share/mivo/templates/EINLESEN.PLX \
         ./usr/share/icons/hicolor/scalable/apps/mivo.svg ./usr/share/mivo/templates/KATALOG.PLX \
         ./usr/share/mivo/templates/MELD.PLX ./usr/share/mivo/templates/TAEK.PLX \
         ./usr/share/mivo/templates/URKUNDE.PLX ./usr/share/mivo/schema/sqlite.sql \
         ./usr/share/mivo/schema/postgresql.sql; do
  if ! grep -qx "$f" <<<"$contents"; then
    echo "FEHLT im Paket: $f" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
cleanup() {
  $SUDO dpkg -r mivo > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

$SUDO dpkg -i "$deb" > /dev/null
/usr/bin/mivo-setupdb "$work/demo.db" --demo
QT_QPA_PLATFORM=offscreen /usr/bin/mivo-render --db "$work/demo.db" --templates /usr/share/mivo/templates \
  --document katalog --show 1 --day 0 --out "$work/katalog.pdf"
test -s "$work/katalog.pdf"
pdftotext "$work/katalog.pdf" "$work/katalog.txt"
grep -q "Samstag" "$work/katalog.txt"

# The installed program starts: without settings it waits at the first-start question.
( cd "$work" && HOME="$work" QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/mivo > "$work/mivo.log" 2>&1 ) || status=$?
if [ "${status:-0}" -ne 124 ]; then
  echo "Das installierte Programm endete vorzeitig (Status ${status:-0}):" >&2
  cat "$work/mivo.log" >&2
  exit 1
fi
echo "Paket geprüft: Inhalt, Installation, mivo-setupdb, mivo-render, Programmstart."
