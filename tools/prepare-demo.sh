#!/usr/bin/env bash
# Prepares the demo set-up beside the built program: the demo database, the
# templates folder and a MIVO.INI that points at both. An existing settings
# file or database is left as it is, so a second run keeps the user's data.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
APPDIR="$(cd "$BUILD/app" && pwd)"
DB="$APPDIR/Mivo-Demo.db"
TEMPLATES="$APPDIR/Vorlagen"
INI="$APPDIR/MIVO.INI"

if [ ! -e "$DB" ]; then
  "$BUILD/tools/setupdb/mivo-setupdb" "$DB" --demo
fi

mkdir -p "$TEMPLATES"
if compgen -G "templates/*" > /dev/null; then
  cp -n templates/* "$TEMPLATES/" 2>/dev/null || true
fi

if [ ! -e "$INI" ]; then
  cat > "$INI" <<INI
[DataBase]
Typ=1
FileName=$DB
[Printer]
default=
[Ausstellung]
Letzte=2
[Vorlagen]
Pfad=$TEMPLATES
INI
fi
echo "Demo-Datenbank: $DB"
echo "Vorlagen:       $TEMPLATES"
echo "Einstellungen:  $INI"
