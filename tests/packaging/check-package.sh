#!/usr/bin/env bash
# usage: check-package.sh BUILD_DIR CPACK
set -euo pipefail
build=$1
cpack=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for lib in libqt6core6 libqt6widgets6 libqt6sql6 libqt6sql6-sqlite; do
    grep -q "$lib" <<<"$depends" || { echo "missing dependency $lib"; exit 1; }
done

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/tessiora usr/bin/codfisc usr/share/tessiora/Data.prm \
         usr/share/applications/it.tessiora.Tessiora.desktop \
         usr/share/metainfo/it.tessiora.Tessiora.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/it.tessiora.Tessiora.svg \
         usr/share/man/man1/codfisc.1.gz; do
    [ -e "$root/$f" ] || [ -e "$root/${f%.gz}" ] || { echo "not in the package: $f"; exit 1; }
done

desktop-file-validate "$root/usr/share/applications/it.tessiora.Tessiora.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/it.tessiora.Tessiora.metainfo.xml"

# From a directory without Data.prm the installed tool must find its own database.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
code=$("$root/usr/bin/codfisc" encode Rossi Mario M 1980-01-01 Roma)
echo "codfisc encode Rossi Mario M 1980-01-01 Roma -> $code"
[ "$code" = RSSMRA80A01H501U ] || { echo "expected RSSMRA80A01H501U"; exit 1; }

# The card command's module is found beside the installed program.
"$root/usr/bin/codfisc" card --pdf "$work/tessera.pdf" --codice RSSMRA80A01H501U
[ -s "$work/tessera.pdf" ] || { echo "codfisc card wrote no page"; exit 1; }
echo "codfisc card -> $(stat -c %s "$work/tessera.pdf") bytes"
