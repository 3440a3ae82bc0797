#!/usr/bin/env bash
# The two queries of a data team over ROWS generated people (10 million by
# default), in DuckDB (one and two threads), SQLite and PostgreSQL (serial,
# and with two parallel workers), each against the same work as a plain SQL
# shape check and as an export through codfisc. Prints wall seconds and,
# where the engine runs in the bench's own processes, processor seconds
# ("wall/cpu"); the fastest of REPEAT runs (3) is the figure to quote. On a
# busy machine only the processor seconds mean much.
#   bench/sql/sql-bench.sh BUILD_DIR [ROWS]
# Needs the build's DuckDB and SQLite extensions, duckdb-run, codfisc, the
# sqlite3 shell and PostgreSQL 15 (the server is started in a folder of the
# bench's own and stopped at the end, as the tests do).
set -euo pipefail

build=$(cd "$1" && pwd)
rows=${2:-10000000}
repeat=${REPEAT:-3}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/tessiora-sql-bench.XXXXXX)
chmod 755 "$work"
pg=$work/pg
server=$source_dir/tests/sql/postgres-server.sh
cleanup() {
    "$server" stop "$pg" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

duck=$build/bench/sql/duckdb-run
duck_extension=$build/lib/tessiora/sql/tessiora.duckdb_extension
sqlite_extension=$build/lib/tessiora/sql/tessiora
codfisc=$build/bin/codfisc

# The shape of a code in plain SQL: letters and digits where they belong
# (a homonym's letters allowed), no check character, no date, no place.
shape='[A-Z]{6}[0-9LMNPQRSTUV]{2}[ABCDEHLMPRST][0-9LMNPQRSTUV]{2}[A-Z][0-9LMNPQRSTUV]{3}[A-Z]'
d='[0-9LMNPQRSTUV]'
glob="[A-Z][A-Z][A-Z][A-Z][A-Z][A-Z]$d$d[ABCDEHLMPRST]$d$d[A-Z]$d$d$d[A-Z]"
valid_query="SELECT count(*) FROM t WHERE NOT cf_valido(cf)"
encode_query="SELECT count(codice_fiscale(cognome, nome, sesso, data, luogo)) FROM t"

echo "== $rows rows, fastest of $repeat runs, wall seconds"
# People from ten surnames, ten first names, 25,000 birth days and ten
# places by cadastral code; one code in a thousand has a wrong check character.
"$duck" "$work/t.duckdb" "LOAD '$duck_extension'" \
    "CREATE TABLE t AS SELECT cognome, nome, sesso, data, luogo,
            CASE WHEN i % 1000 = 0 THEN substr(c, 1, 15) || CASE WHEN right(c, 1) = 'A' THEN 'B' ELSE 'A' END
                 ELSE c END AS cf
     FROM (SELECT i, cognome, nome, sesso, data, luogo, codice_fiscale(cognome, nome, sesso, data, luogo) AS c
           FROM (SELECT i,
                 (['Rossi','Bianchi','Russo','Ferrari','Esposito','Romano','Colombo','Ricci','Marino','Greco'])[1 + i % 10] AS cognome,
                 (['Mario','Maria','Luca','Giulia','Marco','Anna','Andrea','Sara','Paolo','Chiara'])[1 + (i // 10) % 10] AS nome,
                 CASE WHEN i % 2 = 0 THEN 'M' ELSE 'F' END AS sesso,
                 DATE '1940-01-01' + CAST(i % 25000 AS INTEGER) AS data,
                 (['H501','F205','L219','A944','G273','D612','F839','L736','C351','Z404'])[1 + (i // 100) % 10] AS luogo
                 FROM range($rows) r(i)))" \
    "COPY t TO '$work/t.tsv' (DELIMITER '\t', HEADER false)" >/dev/null 2>&1
echo "expected invalid codes: $((rows / 1000 + (rows % 1000 > 0 ? 1 : 0)))"

fastest() { sort -t/ -k1,1n | head -n1; }

duck_time() { # threads statement
    for _ in $(seq "$repeat"); do
        "$duck" "$work/t.duckdb" "LOAD '$duck_extension'" "SET threads = $1" "$2" 2>&1 >/dev/null |
            awk '/^time/ { cpu = $4; sub(":", "", cpu); t = $2 "/" cpu } END { print t }'
    done | fastest
}
for threads in 1 2; do
    echo "duckdb threads=$threads  cf_valido: $(duck_time "$threads" "$valid_query")" \
        " shape regexp: $(duck_time "$threads" "SELECT count(*) FROM t WHERE NOT regexp_full_match(cf, '$shape')")" \
        " codice_fiscale: $(duck_time "$threads" "$encode_query")"
done
"$duck" "$work/t.duckdb" "LOAD '$duck_extension'" "$valid_query" 2>/dev/null | sed 's/^/duckdb invalid: /'

sqlite3 "$work/t.sqlite" "CREATE TABLE t (cognome TEXT, nome TEXT, sesso TEXT, data TEXT, luogo TEXT, cf TEXT)" \
    ".mode tabs" ".import $work/t.tsv t"
sqlite_time() {
    for _ in $(seq "$repeat"); do
        # The shell times only statements read from its input.
        printf '.load %s\n.timer on\n%s;\n' "$sqlite_extension" "$1" | sqlite3 "$work/t.sqlite" |
            awk '/^Run Time/ { print $4 "/" $6 + $8 }'
    done | fastest
}
echo "sqlite  cf_valido: $(sqlite_time "$valid_query")" \
    " shape glob: $(sqlite_time "SELECT count(*) FROM t WHERE NOT cf GLOB '$glob'")" \
    " codice_fiscale: $(sqlite_time "$encode_query")"
sqlite3 "$work/t.sqlite" ".load $sqlite_extension" "$valid_query" | sed 's/^/sqlite invalid: /'

# codfisc over the same rows: the export from SQLite, codfisc in bulk, and
# its answers counted (importing them back would cost more still).
codfisc_time() {
    for _ in $(seq "$repeat"); do
        /usr/bin/time -f %e/%U/%S bash -c "$1" 2>&1 >/dev/null | tail -n1 |
            awk -F/ '{ print $1 "/" $2 + $3 }'
    done | fastest
}
echo "codfisc export  decode: $(codfisc_time "sqlite3 '$work/t.sqlite' 'SELECT cf FROM t' | '$codfisc' decode | grep -vc \$'\tvalido'")" \
    " encode: $(codfisc_time "sqlite3 -tabs '$work/t.sqlite' 'SELECT cognome, nome, sesso, data, luogo FROM t' | '$codfisc' encode | wc -l")"

"$server" start "$pg" "$(pg_config --bindir)" "$build/sql/postgresql/pgxs/tessiora.so" \
    "$source_dir/sql/postgresql/tessiora.control" "$source_dir/sql/postgresql/tessiora--1.0.sql" \
    "$build/share/tessiora/Data.prm"
psql_run() { psql -X -q -h "$pg/socket" -U postgres -d postgres -v ON_ERROR_STOP=1 "$@"; }
psql_run -c "CREATE EXTENSION tessiora" \
    -c "CREATE TABLE t (cognome text, nome text, sesso text, data date, luogo text, cf text)" \
    -c "\\copy t FROM '$work/t.tsv'" -c "VACUUM ANALYZE t"
pg_time() { # workers statement
    for _ in $(seq "$repeat"); do
        psql_run -c "SET max_parallel_workers_per_gather = $1" -c "\\timing on" -c "$2" |
            awk '/^Time:/ { print $2 / 1000 }'
    done | fastest
}
for workers in 0 2; do
    echo "postgresql workers=$workers  cf_valido: $(pg_time "$workers" "$valid_query")" \
        " shape regexp: $(pg_time "$workers" "SELECT count(*) FROM t WHERE cf !~ '^$shape\$'")" \
        " codice_fiscale: $(pg_time "$workers" "$encode_query")"
done
psql_run -At -c "$valid_query" | sed 's/^/postgresql invalid: /'
