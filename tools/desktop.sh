# Sourced by the scripts that drive the program on a virtual display (tools/keys/, tools/screenshots/).
#
#   desktop_folder     makes WORK, a temporary folder holding a copy of the program ($BUILD/app/mivo), and
#                      stops the program, the window manager and the display and removes WORK on exit
#   desktop_start      starts a display of its own (the first free number from 91 on) and a small window
#                      manager, so that dialogs are activated and painted as on a desktop; sets DISPLAY
#
# The caller starts the program and sets MIVO_PID.
desktop_folder() {
  WORK="$(mktemp -d)"
  XVFB_PID=""
  WM_PID=""
  MIVO_PID=""
  trap desktop_cleanup EXIT
  cp "$BUILD/app/mivo" "$WORK/mivo"
}

desktop_cleanup() {
  if [ -n "$MIVO_PID" ]; then kill "$MIVO_PID" 2>/dev/null || true; fi
  if [ -n "$WM_PID" ]; then kill "$WM_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}

desktop_start() {
  DISPLAY_NUMBER=91
  while [ -e "/tmp/.X${DISPLAY_NUMBER}-lock" ]; do DISPLAY_NUMBER=$((DISPLAY_NUMBER + 1)); done
  Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$DISPLAY_NUMBER"
  for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
  openbox --sm-disable > "$WORK/openbox.log" 2>&1 &
  WM_PID=$!
  sleep 1
}
