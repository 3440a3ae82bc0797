#!/usr/bin/env bash
# Installs, from Debian's own packages, everything that building, testing and
# packaging Tessiora needs. Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang libclang-rt-dev
    qt6-base-dev libqt6sql6-sqlite qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libsqlite3-dev libgtest-dev libbenchmark-dev libzint-dev
    libzbar-dev libpoppler-qt6-dev qt6-image-formats-plugins
    xvfb xauth imagemagick poppler-utils zbar-tools xdotool
    desktop-file-utils appstream dpkg-dev lintian file fonts-dejavu-core fonts-dejavu-extra groff-base
    sqlite3 postgresql-15 postgresql-server-dev-15 libpq-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# DuckDB's headers and library are fetched with npm when the build is
# configured; any npm will do, so one that came with Node.js is kept.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
