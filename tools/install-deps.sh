#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Mivo needs.
# Safe to run again; it only adds what is missing.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc qt6-svg-dev qt6-translations-l10n
  libgl-dev
  libsqlite3-dev unixodbc-dev unixodbc odbcinst libsqliteodbc
  libsodium-dev libjpeg62-turbo-dev libxlsxwriter-dev libminizip-dev libwmf-dev libwmf-bin fonts-urw-base35 libcups2-dev
  fonts-liberation fonts-dejavu-core
  poppler-utils python3-openpyxl
  libcurl4-openssl-dev python3-aiosmtpd openssl
  xvfb xauth xdotool x11-apps x11-utils netpbm openbox
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
