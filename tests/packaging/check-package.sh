#!/usr/bin/env bash
# usage: check-package.sh BUILD_DIR CPACK
set -euo pipefail
build=$1
cpack=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$work/out/tessiora_1.0.0_amd64.deb
dev_deb=$work/out/tessiora-dev_1.0.0_amd64.deb
ls "$work"/out/*.deb
[ -f "$deb" ] && [ -f "$dev_deb" ] || { echo "expected $(basename "$deb") and $(basename "$dev_deb")"; exit 1; }

# Neither package ships a library for the dynamic linker (the card module is
# loaded by path), so neither needs a maintainer script: one that calls
# ldconfig, like a configuration file, keeps the package behind in state
# "rc" after it is removed.
for package in "$deb" "$dev_deb"; do
    mkdir -p "$work/control"
    dpkg-deb -e "$package" "$work/control/$(basename "$package")"
    scripts=$(cd "$work/control/$(basename "$package")" && ls | grep -E '^(preinst|postinst|prerm|postrm|triggers|conffiles)$' || true)
    [ -z "$scripts" ] || { echo "$(basename "$package") has maintainer scripts or configuration files: $scripts"; exit 1; }
done

# Each package says in its own summary what it holds.
summary=$(dpkg-deb -f "$deb" Description | sed -n 1p)
dev_summary=$(dpkg-deb -f "$dev_deb" Description | sed -n 1p)
echo "summaries: «$summary» «$dev_summary»"
[ "$summary" != "$dev_summary" ] || { echo "tessiora-dev repeats the program's summary"; exit 1; }

# Debian's own checks: no error and no warning. A tag kept on purpose would
# go in lintian-suppressed beside this script, with the reason it is kept.
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning --suppress-tags-from-file "$(dirname "$0")/lintian-suppressed" \
        "$deb" "$dev_deb" || { echo "lintian found errors or warnings"; exit 1; }
    echo "lintian: no errors, no warnings"
else
    echo "lintian not installed: Debian's checks skipped (tools/setup-debian.sh installs it)"
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for lib in libqt6core6 libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libzint libzbar0 libpoppler-qt6 qt6-image-formats-plugins; do
    grep -q "$lib" <<<"$depends" || { echo "missing dependency $lib"; exit 1; }
done

root=$work/root
dpkg-deb -x "$deb" "$root"
[ -z "$(find "$root" -path '*/include/*' -o -name '*.a' -o -name '*.pc')" ] || { echo "development files in the program's package"; exit 1; }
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

# The development package: headers, library and the two package files, and
# nothing of the programs; the README's example builds against it as unpacked.
dev_root=$work/dev-root
dpkg-deb -x "$dev_deb" "$dev_root"
[ "$(dpkg-deb -f "$dev_deb" Section)" = libdevel ] || { echo "tessiora-dev is not in section libdevel"; exit 1; }
arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for f in usr/include/tessiora/Composer.h usr/include/tessiora/Verification.h usr/lib/$arch/libtessiora-composer.a \
         usr/lib/$arch/pkgconfig/tessiora.pc usr/lib/$arch/cmake/Tessiora/TessioraConfig.cmake \
         usr/share/doc/tessiora-dev/copyright; do
    [ -e "$dev_root/$f" ] || { echo "not in the development package: $f"; exit 1; }
done
[ ! -e "$dev_root/usr/bin" ] || { echo "programs in the development package"; exit 1; }
example=$(cd "$(dirname "$0")/../../docs/composer-example" && pwd)
cmake -S "$example" -B "$work/example" -DCMAKE_PREFIX_PATH="$dev_root/usr" >"$work/example.log" 2>&1 &&
    cmake --build "$work/example" >>"$work/example.log" 2>&1 || { cat "$work/example.log"; exit 1; }
"$work/example/example" | diff - "$example/expected-output.txt"
echo "example built against tessiora-dev: as expected"

# The PostgreSQL package, when the build has the extension: the module,
# its SQL and its archive at PostgreSQL's paths, and nothing of the desktop.
pg_deb=$(ls "$work"/out/tessiora-postgresql-*_amd64.deb 2>/dev/null || true)
if [ -n "$pg_deb" ]; then
    pg_root=$work/pg-root
    dpkg-deb -x "$pg_deb" "$pg_root"
    [ "$(dpkg-deb -f "$pg_deb" Section)" = database ] || { echo "$(basename "$pg_deb") is not in section database"; exit 1; }
    grep -q postgresql- <<<"$(dpkg-deb -f "$pg_deb" Depends)" || { echo "$(basename "$pg_deb") does not depend on its server"; exit 1; }
    for f in tessiora.so tessiora.control tessiora--1.0.sql Data.prm; do
        [ -n "$(find "$pg_root/usr" -name "$f")" ] || { echo "not in the PostgreSQL package: $f"; exit 1; }
    done
    [ ! -e "$pg_root/usr/bin" ] || { echo "programs in the PostgreSQL package"; exit 1; }
    echo "$(basename "$pg_deb"): as expected"
fi
