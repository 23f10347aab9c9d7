#!/usr/bin/env bash
# Prints a document through a real CUPS queue. Installs CUPS and the cups-pdf
# driver when they are missing, starts a scheduler of its own (a socket in a
# temporary folder, nothing on the network, the machine's own CUPS untouched),
# adds a cups-pdf queue, lets the test program print through the preview and
# the printer dialog, and lets it compare the PDF the queue wrote with the
# document's pages. The scheduler is
# always stopped and the folder removed.
#
#   cups_print_test.sh TEST_PROGRAM
#
# Exit code 77 (skipped) when not run as root: the cups-pdf backend only runs
# under a scheduler started by root.
set -euo pipefail

TEST_PROGRAM="$1"
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the cups-pdf queue needs a scheduler run by root" >&2
  exit 77
fi

missing=()
for p in cups printer-driver-cups-pdf; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  # The package scripts must not start the machine's own scheduler.
  made_policy=0
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    printf '#!/bin/sh\nexit 101\n' > /usr/sbin/policy-rc.d
    chmod 755 /usr/sbin/policy-rc.d
    made_policy=1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
  if [ "$made_policy" -eq 1 ]; then rm -f /usr/sbin/policy-rc.d; fi
fi

WORK="$(mktemp -d /tmp/mivo-cups.XXXXXX)"
INSTANCE="mivotest$$"
INSTANCE_CONF="/etc/cups/cups-pdf-${INSTANCE}.conf"
CUPSD_PID=""
cleanup() {
  if [ -n "$CUPSD_PID" ] && kill -0 "$CUPSD_PID" 2>/dev/null; then
    kill "$CUPSD_PID"
    for _ in $(seq 1 50); do kill -0 "$CUPSD_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$CUPSD_PID" 2>/dev/null || true
  fi
  rm -f "$INSTANCE_CONF"
  rm -rf "$WORK"
}
trap cleanup EXIT

mkdir -p "$WORK"/{etc/ppd,etc/ssl,spool/tmp,cache,state,log,out,anon,pdfspool}
chmod 755 "$WORK" "$WORK/out"
SOCKET="$WORK/cups.sock"

cat > "$WORK/etc/cups-files.conf" <<EOF
ServerRoot $WORK/etc
RequestRoot $WORK/spool
TempDir $WORK/spool/tmp
CacheDir $WORK/cache
StateDir $WORK/state
AccessLog $WORK/log/access_log
ErrorLog $WORK/log/error_log
PageLog $WORK/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
SystemGroup root
User lp
Group lp
FileDevice No
Sandboxing Relaxed
EOF
cat > "$WORK/etc/cupsd.conf" <<EOF
Listen $SOCKET
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
# The queue's own cups-pdf settings: its files go into the temporary folder.
cat > "$INSTANCE_CONF" <<EOF
Out $WORK/out
AnonDirName $WORK/anon
Spool $WORK/pdfspool
Grp root
UserPrefix
RemovePrefix
Log $WORK/log
LogType 7
EOF

/usr/sbin/cupsd -f -c "$WORK/etc/cupsd.conf" -s "$WORK/etc/cups-files.conf" &
CUPSD_PID=$!
export CUPS_SERVER="$SOCKET"
for _ in $(seq 1 100); do
  [ -S "$SOCKET" ] && lpstat -r >/dev/null 2>&1 && break
  sleep 0.1
done
lpstat -r

QUEUE="Mivo_PDF"
lpadmin -p "$QUEUE" -E -v "cups-pdf:/$INSTANCE" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
cupsenable "$QUEUE"
cupsaccept "$QUEUE"
lpstat -p "$QUEUE"

# The test program prints one document through the preview on this queue and names its file.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
MIVO_CUPS_QUEUE="$QUEUE" "$TEST_PROGRAM"

# Wait until the queue has finished the job and cups-pdf has written the file.
pdf=""
for _ in $(seq 1 600); do
  pdf="$(find "$WORK/out" "$WORK/anon" -name '*.pdf' -size +0 2>/dev/null | head -n 1)"
  if [ -n "$pdf" ] && [ -z "$(lpstat -o "$QUEUE" 2>/dev/null)" ]; then break; fi
  pdf=""
  sleep 0.2
done
if [ -z "$pdf" ]; then
  echo "FAIL: the queue wrote no PDF file" >&2
  lpstat -W all -o || true
  tail -n 40 "$WORK/log/error_log" >&2 || true
  exit 1
fi
echo "queue wrote $pdf"

# The queue's PDF went through the PostScript filters and Ghostscript; its pages must look like the document's.
MIVO_CUPS_PDF="$pdf" "$TEST_PROGRAM"
# The test program makes the queue refuse jobs: a refused job is reported, never taken for printed.
MIVO_CUPS_REFUSING_QUEUE="$QUEUE" "$TEST_PROGRAM"

echo "PASS: the document printed through the CUPS queue $QUEUE"
