#!/usr/bin/env bash
# Installs every Debian package Clinora needs to build, run and test.
# Idempotent: when everything is present it returns in about a second.
set -euo pipefail

PKGS=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  qt6-multimedia-dev qt6-translations-l10n qt6-svg-dev
  libgl-dev libxkbcommon-dev libx11-dev libxcb1-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  pulseaudio pulseaudio-utils fonts-dejavu-core fonts-liberation xvfb xauth openbox x11-utils
  libsqlite3-dev sqlite3 libpq-dev postgresql libsodium-dev libxlsxwriter-dev libre2-dev libcurl4-openssl-dev
  nlohmann-json3-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils libzxing-dev socat zbar-tools dovecot-imapd
  libzip-dev openssl
  libical-dev libqpdf-dev
  python3
  libreoffice-dev libreoffice-calc libreoffice-writer libreoffice-core libreoffice-base libreoffice-base-drivers
  hunspell-es xdg-utils
  clang-format clang-tidy
  dpkg-dev fakeroot lintian appstream
)

missing=()
for p in "${PKGS[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
