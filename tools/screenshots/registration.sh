#!/usr/bin/env bash
# Drives the real program under a virtual X server through one new
# registration (a new exhibitor with two new cats) and saves two screenshots:
# the registration dialog before OK and the main window after it.
#
#   bash tools/screenshots/registration.sh [BUILD_DIR] [OUT_DIR]
#
# Works on a fresh demonstration database in a temporary folder; the program
# is copied there so that its settings file (named after the program) lies
# beside it. Needs xvfb, openbox, xdotool, xwd and netpbm (tools/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="$(cd "${1:-build}" && pwd)"
OUT="${2:-$BUILD/screenshots}"
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"

# shellcheck source=tools/desktop.sh
source tools/desktop.sh
desktop_folder
"$BUILD/tools/setupdb/mivo-setupdb" "$WORK/demo.db" --demo > /dev/null
printf '[DataBase]\r\nTyp=1\r\nFileName=%s\r\n[Ausstellung]\r\nLetzte=2\r\n' "$WORK/demo.db" > "$WORK/MIVO.INI"

desktop_start

# Settings of the run (window positions) stay in the temporary folder too.
export HOME="$WORK"
"$WORK/mivo" > "$WORK/mivo.log" 2>&1 &
MIVO_PID=$!

# Waits for the visible window whose title is exactly $1 and gives it the keyboard.
# When it does not come, the whole screen is saved as failed.png and the script ends.
window() {
  local id
  if ! id="$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | tail -1)" || [ -z "$id" ]; then
    # The window in front, captured by itself (a capture of the whole screen under Xvfb can miss
    # the contents of windows shown later).
    xwd -silent -id "$(xdotool getactivewindow)" | xwdtopnm 2> /dev/null | pnmtopng > "$OUT/failed.png"
    echo "Window '$1' did not appear; the window in front is in $OUT/failed.png" >&2
    exit 1
  fi
  xdotool windowactivate --sync "$id"
  sleep 0.3
  echo "$id"
}
type_text() { xdotool type --delay 30 "$1"; }
key() { xdotool key --delay 60 "$@"; }
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.2; }
shot() { xwd -silent -id "$1" | xwdtopnm 2> /dev/null | pnmtopng > "$OUT/$2"; }

MAIN="$(window 'MIVO 2.00')"
sleep 1
# A line of the overview, then F4: "Neue Meldung".
click "$MAIN" 300 200
key F4

window 'Aussteller festlegen' > /dev/null
key F7
window 'Neuer Aussteller' > /dev/null
type_text 'Herr'
key Tab; type_text "O'Brien"
key Tab; type_text 'Sean'
key Tab; type_text 'Domstrasse'
key Tab; type_text '12'
key Tab; type_text '50667'
key Tab; type_text 'Köln'
key Tab Tab; type_text '0221 123456'
key Tab Tab; type_text 'obrien@example.org'
key Tab; type_text '1. Koelner Katzenfreunde'
key Return

DIALOG="$(window 'Neue Meldung')"

# Adds a new cat: $1 name, $2 breed, $3 sex letter, $4 Saturday cage, $5 Sunday cage, then the classes
# to tick, each as the letter that moves to it in the class list ("" for the first class) or a repeat.
add_cat() {
  local name=$1 breed=$2 sex=$3 sa=$4 so=$5
  shift 5
  key F7
  window 'Katze melden ...' > /dev/null
  key F7
  local edit
  edit="$(window 'Neue Katze')"
  type_text "$name"
  key Tab Tab; type_text '01.02.2023'
  key Tab; type_text "$breed"
  key Tab; type_text "$sex"
  key Tab; type_text 'blau'
  key Tab; type_text 'creme'
  [ -n "${MIVO_SCREENSHOT_DEBUG:-}" ] && shot "$edit" "debug-cat-$name.png"
  key alt+o
  local cat
  cat="$(window 'Katze anmelden...')"
  type_text "$sa"
  key Tab; type_text "$so"
  # Tab enters the class list at its first class; a letter moves to the next class beginning with it.
  key Tab
  for letter in "$@"; do
    [ -n "$letter" ] && type_text "$letter"
    key space
  done
  [ -n "${MIVO_SCREENSHOT_DEBUG:-}" ] && shot "$cat" "debug-classes-$name.png"
  # Enter on a class confirms the dialog.
  key Return
  window 'Neue Meldung' > /dev/null
}
# Mia: Ehrenklasse (the first class); Tom: Offene Klasse and Europa-Champion.
add_cat 'Mia' 'Perser' 'w' '12' '12' ''
add_cat 'Tom' 'Britisch Kurzhaar' 'm' '14' '' o e

# Cages and fee.
click "$DIALOG" 60 590
key ctrl+a; type_text '2'
key Tab ctrl+a; type_text '0'
key Tab ctrl+a; type_text '45,50'
sleep 0.3
shot "$DIALOG" registration-dialog.png
key alt+o

sleep 1
MAIN="$(window 'MIVO 2.00')"
# The new registration's lines, found with the search of the main window (sorted by exhibitor).
eval "$(xdotool getwindowgeometry --shell "$MAIN" | grep -E '^HEIGHT=')"
click "$MAIN" 150 $((HEIGHT - 32))
type_text "O'Brien"
key Return
sleep 0.5
shot "$MAIN" main-window.png
echo "Screenshots: $OUT/registration-dialog.png $OUT/main-window.png"
