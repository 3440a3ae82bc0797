#!/usr/bin/env bash
# Builds Tessiora for Windows on Debian 12: the installer
# out/windows/Tessiora-<version>-setup.exe and the portable
# out/windows/Tessiora-<version>-portable.zip.
#
# Qt, SQLite and zint are cross-built once from Debian's source packages into
# a cache (TESSIORA_WINDOWS_CACHE, /var/cache/tessiora-windows by default);
# later runs reuse it. The native build in build/ (the README's first
# command) supplies Data.prm and the recorded artwork.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
jobs=${JOBS:-$(nproc)}

tools/setup-debian.sh
tools/windows/setup-host.sh
prefix=$(tools/windows/deps.sh | tail -n 1)
cache_dir=$(dirname "$prefix")
export TESSIORA_WINDOWS_PREFIX=$prefix

# What the cross build takes from the native one.
if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -G Ninja
fi
cmake --build build --target places-database make-artwork -j "$jobs"

cmake -S . -B build-windows -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$cache_dir/toolchain-mingw64.cmake" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DTESSIORA_HOST_BUILD="$root/build" -DTESSIORA_BENCH=OFF -DTESSIORA_WERROR=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DGTest_DIR="$prefix/lib/cmake/GTest"
cmake --build build-windows -j "$jobs"

version=$(sed -n 's/^project(Tessiora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage=out/windows/Tessiora-$version
rm -rf "$stage"
cmake --install build-windows --prefix "$stage" --component runtime
tools/windows/deploy.sh "$prefix" "$stage"

cd out/windows
rm -f "Tessiora-$version-portable.zip"
zip -qr9 "Tessiora-$version-portable.zip" "Tessiora-$version"
makensis -V2 -DVERSION="$version" -DSTAGE="$root/$stage" -DICON="$root/build-windows/dist/windows/tessiora.ico" \
    -DOUTFILE="$root/out/windows/Tessiora-$version-setup.exe" "$root/dist/windows/tessiora.nsi"
ls -l "$root/out/windows/Tessiora-$version-setup.exe" "$root/out/windows/Tessiora-$version-portable.zip"
