#!/usr/bin/env bash
# Runs a test program on a virtual X display (Xvfb) with a window manager
# (openbox) that frames every window with a title bar. Both are started here
# and always stopped. Usage: run-under-window-manager.sh PROGRAM [ARGS...]
set -euo pipefail

workdir="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the pipe.
mkfifo "$workdir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$workdir/display" &
xvfb_pid=$!
read -r -t 20 number <"$workdir/display"
export DISPLAY=":$number"
# The display answers before the window manager is started (a busy machine can be slow to let clients in).
for _ in $(seq 1 100); do
  xprop -root >/dev/null 2>&1 && break
  sleep 0.1
done

# The window manager is ready once it announces itself on the root window; a start that
# fails on a busy machine is tried again.
for _attempt in 1 2 3; do
  openbox --sm-disable --config-file /dev/null >"$workdir/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
      break 2
    fi
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  echo "the window manager did not start:" >&2
  cat "$workdir/openbox.log" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb
"$@"
