#!/usr/bin/env bash
# Puts beside the installed Windows program what it loads at run time: Qt's
# libraries and plugins, SQLite, the compiler's runtime and Qt's own
# translations, then strips every binary. There is no windeployqt for this
# Qt, so the list is ours.
#   deploy.sh PREFIX STAGE
set -euo pipefail
prefix=$1
stage=$2

for lib in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport Qt6Sql; do
    cp "$prefix/bin/$lib.dll" "$stage/"
done
cp "$prefix/bin/sqlite3.dll" "$stage/"
for plugin in platforms/qwindows styles/qwindowsvistastyle sqldrivers/qsqlite \
              imageformats/qico imageformats/qjpeg imageformats/qgif; do
    mkdir -p "$stage/$(dirname "$plugin")"
    cp "$prefix/plugins/$plugin.dll" "$stage/$plugin.dll"
done
gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
for dll in libstdc++-6.dll libgcc_s_seh-1.dll; do
    cp "$gcc_dir/$dll" "$stage/"
done
cp /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/"

# Qt looks for its plugins beside the program anyway; qt.conf tells it that
# its own translations are there too.
mkdir -p "$stage/translations"
for language in it de en; do
    for catalogue in qtbase qt; do
        file=/usr/share/qt6/translations/${catalogue}_$language.qm
        if [ -f "$file" ]; then cp "$file" "$stage/translations/"; fi
    done
done
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' > "$stage/qt.conf"

find "$stage" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded
