#!/usr/bin/env bash
# Installs every Debian package that the build, the program and its tests need.
# Safe to run more than once: apt-get skips what is already installed.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ pkg-config clang-format
  # windows, printing; Qt's own dialogs in Korean
  qt6-base-dev libgl-dev qt6-translations-l10n
  # login password digest
  libssl-dev
  # data sources and connections
  unixodbc unixodbc-dev odbcinst libsqliteodbc sqlite3
  # a database server's driver, and a private server for its tests (locales: a Korean
  # EUC-KR locale made by a test)
  odbc-postgresql postgresql locales
  # barcodes (zxing decodes in tests only), GIF writing
  libzint-dev libzxing-dev libgif-dev
  # print jobs: libcups for submitting, a private cupsd and poppler for the tests
  libcups2-dev cups cups-client cups-filters poppler-utils
  # Korean text on screen and on cards
  fonts-nanum
  # scanner and camera (SANE; libsane1 holds the test device), video capture (GStreamer)
  libsane-dev sane-utils
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # workbooks: writing, reading .xlsx (zip) and .xls; the desktop's opener for shown workbooks
  libxlsxwriter-dev libminizip-dev libfreexl-dev xdg-utils
  # workbook fixtures and read-back in the tests (Debian's /usr/bin/python3)
  python3-openpyxl python3-xlwt
  # the card printers' stripe fonts made from a free font in the composition tests
  python3-fonttools
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "setup: missing packages; run as root:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
