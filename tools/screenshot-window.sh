#!/usr/bin/env bash
# Photographs the real main window on a virtual X display into
# docs/screenshot-window.png. Needs a built tree (default: build/).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshot-window.png
mkdir -p docs

if [ -z "${TESSIORA_ON_XVFB:-}" ]; then
    exec env TESSIORA_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

"$build/bin/tessiora" &
program=$!
trap 'kill $program 2>/dev/null || true' EXIT
# The splash stays three seconds; give the window a moment more to settle.
sleep 5
# Without a window manager the window has no frame: it is the 535 x 384 client
# area, centred on the 1024 x 768 screen.
import -window root -crop 535x384+244+192 +repage "$out"
echo "$out"
