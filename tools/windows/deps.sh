#!/usr/bin/env bash
# Builds, once, what Tessiora needs for Windows that Debian does not ship as
# Windows binaries: Qt 6 (qtbase), SQLite as a DLL and zint, all cross-built
# from Debian's own source packages. The result lands in a cache folder keyed
# by the source versions and by this script's build options, so a second run
# finds it and returns at once. Prints the prefix on its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache_root=${TESSIORA_WINDOWS_CACHE:-/var/cache/tessiora-windows}
jobs=${JOBS:-$(nproc)}

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

"$here/setup-host.sh" >&2

version_of() { apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }'; }
qt_version=$(version_of qt6-base)
sqlite_version=$(version_of sqlite3)
zint_version=$(version_of zint)
[ -n "$qt_version" ] && [ -n "$sqlite_version" ] && [ -n "$zint_version" ] || {
    echo "deps.sh: the source packages are not listed; is the deb-src entry in place?" >&2
    exit 1
}

# Everything that changes the binaries goes into the key: the versions, the
# options below and the toolchain file.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF
    -DFEATURE_sql=ON -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=ON
    -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF
    -DFEATURE_concurrent=ON -DFEATURE_testlib=ON -DFEATURE_printsupport=ON
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_doubleconversion=OFF
)
key=$( { echo "$qt_version $sqlite_version $zint_version"; printf '%s\n' "${qt_options[@]}";
         cat "$here/toolchain-mingw64.cmake"; } | sha256sum | cut -c1-16)
prefix=$cache_root/$key/prefix
if [ -f "$cache_root/$key/done" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache_root/$key/work
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
# The Qt prefix remembers its toolchain file by path: keep a copy beside it.
cp "$here/toolchain-mingw64.cmake" "$cache_root/$key/toolchain-mingw64.cmake"
toolchain=$cache_root/$key/toolchain-mingw64.cmake
export TESSIORA_WINDOWS_PREFIX=$prefix

cd "$work"
apt-get source -q --download-only qt6-base sqlite3 zint >&2
for dsc in *.dsc; do dpkg-source -q -x "$dsc" >&2; done

echo "deps.sh: SQLite $sqlite_version as a DLL" >&2
sqlite_src=$(find . -maxdepth 1 -type d -name 'sqlite3-*' | head -1)
(
    cd "$sqlite_src"
    mkdir -p host && cd host
    ../configure --disable-tcl >/dev/null
    make -s sqlite3.c sqlite3.h >/dev/null
    x86_64-w64-mingw32-gcc-posix -O2 -shared -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_FTS5 \
        -DSQLITE_ENABLE_RTREE -DSQLITE_ENABLE_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 \
        -o sqlite3.dll sqlite3.c -Wl,--out-implib,libsqlite3.dll.a
    mkdir -p "$prefix/bin" "$prefix/lib" "$prefix/include"
    cp sqlite3.dll "$prefix/bin/"
    cp libsqlite3.dll.a "$prefix/lib/"
    cp sqlite3.h sqlite3ext.h "$prefix/include/" 2>/dev/null || cp sqlite3.h "$prefix/include/"
) >&2

echo "deps.sh: zint $zint_version" >&2
zint_src=$(find . -maxdepth 1 -type d -name 'zint-*' | head -1)
cmake -S "$zint_src" -B zint-build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DZINT_STATIC=ON -DZINT_SHARED=OFF -DZINT_USE_PNG=OFF -DZINT_USE_QT=OFF -DZINT_FRONTEND=OFF >&2
cmake --build zint-build -j "$jobs" >&2
cmake --install zint-build >&2

echo "deps.sh: Qt $qt_version (about 25 minutes on two cores)" >&2
qt_src=$(find . -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
cmake -S "$qt_src" -B qt-build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.dll.a" \
    "${qt_options[@]}" >&2
cmake --build qt-build -j "$jobs" >&2
cmake --install qt-build >&2

rm -rf "$work"
touch "$cache_root/$key/done"
echo "$prefix"
