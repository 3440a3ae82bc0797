#!/bin/sh
# The yearly refresh of the places data, in one command: regenerates
# data/places.csv, data/former-names.csv and data/former-provinces.csv from
# the pinned packages and the lists vendored in data/sources/, rebuilds
# Data.prm from them and prints the review report (what changed against the
# files it replaced, and which source rows it refused). data/README.md says
# how to replace a source and what to check in the report.
#     tools/refresh-places.sh [build-directory]
set -eu

tools=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$tools")
build=${1:-"$root/build"}

cd "$tools"
npm install --no-package-lock --no-audit --no-fund --loglevel=error
node make-places.mjs

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" >/dev/null
fi
cmake --build "$build" --target places-database
echo
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    echo "files changed in data/:"
    git -C "$root" status --short -- data/
fi
