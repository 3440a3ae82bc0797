#!/usr/bin/env bash
# Cross-builds GoogleTest for Windows from Debian's source package, once,
# into a cache folder keyed by its version. Prints the prefix on its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache_root=${TESSIORA_WINDOWS_CACHE:-/var/cache/tessiora-windows}
"$here/setup-host.sh" >&2
version=$(apt-cache showsrc googletest 2>/dev/null | awk '/^Version:/ { print $2; exit }')
[ -n "$version" ] || { echo "test-deps.sh: googletest's source package is not listed" >&2; exit 1; }
key=$( { echo "$version"; cat "$here/toolchain-mingw64.cmake"; } | sha256sum | cut -c1-16)
base=$cache_root/googletest-$key
prefix=$base/prefix
if [ -f "$base/done" ]; then
    echo "$prefix"
    exit 0
fi
rm -rf "$base"
mkdir -p "$base/work"
cp "$here/toolchain-mingw64.cmake" "$base/"
cd "$base/work"
apt-get source -q --download-only googletest >&2
for dsc in *.dsc; do dpkg-source -q -x "$dsc" >&2; done
src=$(find . -maxdepth 1 -type d -name 'googletest-*' | head -1)
cmake -S "$src" -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$base/toolchain-mingw64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=ON \
    -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF >&2
cmake --build build -j "${JOBS:-$(nproc)}" >&2
cmake --install build >&2
rm -rf "$base/work"
touch "$base/done"
echo "$prefix"
