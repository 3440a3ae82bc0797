#!/usr/bin/env bash
# Installs, from Debian's own archive, what cross-building Tessiora for
# Windows and testing it under Wine need, and makes Debian's source packages
# reachable. Safe to run again: it does only what is missing.
set -euo pipefail

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive

packages=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
    wine wine64 nsis tcl zip unzip dpkg-dev xvfb xauth fonts-dejavu-core
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# Source packages come from the same archive as the binaries: a deb-src twin
# of each Debian entry the machine already has.
src_list=/etc/apt/sources.list.d/tessiora-deb-src.sources
need_update=0
if [ ! -f "$src_list" ] && ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    tmp=$(mktemp)
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$tmp"
    else
        grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$tmp"
        src_list=/etc/apt/sources.list.d/tessiora-deb-src.list
    fi
    "${as_root[@]}" install -m 644 "$tmp" "$src_list"
    rm -f "$tmp"
    need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
    "${as_root[@]}" apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
