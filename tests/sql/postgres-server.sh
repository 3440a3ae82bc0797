#!/usr/bin/env bash
# Starts and stops a PostgreSQL server of the tests' own, in a folder of its
# own, with the extension installed into a private copy of PostgreSQL's
# layout (the server finds extensions relative to its own program, and the
# system's folders stay untouched).
#   postgres-server.sh start DIR BINDIR MODULE CONTROL SQL ARCHIVE
#   postgres-server.sh stop DIR
# DIR must be a folder the server's user can reach (under /tmp). The server
# listens on a socket in DIR/socket only. initdb refuses to run as root:
# as root, the server runs as the system user postgres.
set -euo pipefail

command=$1
dir=$2

as_server_user() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

case $command in
start)
    bindir=$3 module=$4 control=$5 sql=$6 archive=$7
    "$0" stop "$dir" 2>/dev/null || true
    rm -rf "$dir"
    # The same layout as the packages': bin/ beside lib/, share/ four levels up.
    sharedir=$("$bindir/pg_config" --sharedir 2>/dev/null || pg_config --sharedir)
    pkglibdir=$("$bindir/pg_config" --pkglibdir 2>/dev/null || pg_config --pkglibdir)
    root=$dir/root
    mkdir -p "$root$bindir" "$root$pkglibdir" "$root$sharedir/extension" "$root$sharedir/tessiora" "$dir/socket"
    for program in postgres initdb pg_ctl; do
        cp "$bindir/$program" "$root$bindir/"
    done
    for entry in "$pkglibdir"/*; do ln -s "$entry" "$root$pkglibdir/"; done
    for entry in "$sharedir"/*; do
        [ "$(basename "$entry")" = extension ] || ln -s "$entry" "$root$sharedir/"
    done
    for entry in "$sharedir"/extension/*; do ln -s "$entry" "$root$sharedir/extension/"; done
    cp "$module" "$root$pkglibdir/tessiora.so"
    cp "$control" "$sql" "$root$sharedir/extension/"
    cp "$archive" "$root$sharedir/tessiora/Data.prm"
    echo "$root$bindir" >"$dir/bindir"
    if [ "$(id -u)" -eq 0 ]; then
        chown -R postgres: "$dir"
    fi
    trap 'cat "$dir"/*.log >&2' ERR
    as_server_user "$root$bindir/initdb" -D "$dir/data" -U postgres --auth=trust --no-sync -E UTF8 \
        --locale=C.UTF-8 >"$dir/initdb.log"
    as_server_user "$root$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
        -o "-c listen_addresses= -k $dir/socket -c fsync=off" start >/dev/null
    ;;
stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
        as_server_user "$(cat "$dir/bindir")/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null
    fi
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start|stop DIR ..." >&2
    exit 2
    ;;
esac
