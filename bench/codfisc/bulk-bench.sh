#!/usr/bin/env bash
# Whole-process figures for codfisc: a million generated lines encoded (by
# cadastral code, by place name, and as an office's list would hold them),
# decoded and verified, and a one-line run, each
# timed from outside with farm-bench (wall and CPU seconds, peak memory;
# quote the medians). With REFERENCE=/path/to/an/older/codfisc the outputs
# are also compared byte for byte with that program's.
#
#   bench/codfisc/bulk-bench.sh build/bin/codfisc
set -euo pipefail
codfisc=$(realpath "${1:-build/bin/codfisc}")
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same people as the composer benchmark: eight surnames, eight first
# names, five places, dates from 1930 on.
awk -v out="$work" 'BEGIN {
    split("Rossi Bianchi D'"'"'Amato Esposito Ferrari Al Nicolò De_Luca", s, " ")
    split("Mario Maria Guglielmo Zoè Luca Bo Gianfranco Anna_Maria", f, " ")
    split("H501 F205 L219 A944 G273", p, " ")
    split("Roma Milano Torino Bologna Palermo", n, " ")
    for (i = 0; i < 1000000; i++) {
        sur = s[i % 8 + 1]; gsub("_", " ", sur)
        fir = f[int(i / 8) % 8 + 1]; gsub("_", " ", fir)
        line = sprintf("%s\t%s\t%s\t%04d-%02d-%02d\t", sur, fir, i % 2 == 0 ? "M" : "F",
                       1930 + i % 90, 1 + int(i / 3) % 12, 1 + int(i / 7) % 28)
        print line p[int(i / 5) % 5 + 1] > (out "/encode.txt")
        print line n[int(i / 5) % 5 + 1] > (out "/encode-names.txt")
    }
}'
# As an office's list would hold them: surnames and first names with accents
# and letters of other languages (Çelik, Nguyễn, Ştefan, Łucja), a fifth of
# the people born abroad (Z112, Germania, Turchia, Z129), places by code and by
# name, and one line in 25 born in a place that did not exist yet (Mappano,
# a municipality since 2017), which codfisc warns about on standard error.
awk -v out="$work" 'BEGIN {
    split("Rossi Bianchi D'"'"'Amato Esposito Ferrari Al Nicolò De_Luca Çelik Müller Nguyễn Popescu Öztürk Dubois Kowalski Lé", s, " ")
    split("Mario Maria Guglielmo Zoè Luca Bo Gianfranco Anna_Maria François Ştefan Jürgen Mehmet Ayşe Zoë Łucja Hélène", f, " ")
    split("H501 F205 L219 A944 G273 Roma Milano Torino Bologna Palermo Napoli Firenze Genova Bari Z112 Germania Turchia Z129 Venezia Catania", p, " ")
    for (i = 0; i < 1000000; i++) {
        sur = s[i % 16 + 1]; gsub("_", " ", sur)
        fir = f[int(i / 16) % 16 + 1]; gsub("_", " ", fir)
        if (i % 25 == 12) { place = "Mappano"; year = 1930 + i % 80 } else { place = p[int(i / 7) % 20 + 1]; year = 1930 + i % 90 }
        printf "%s\t%s\t%s\t%04d-%02d-%02d\t%s\n", sur, fir, i % 2 == 0 ? "M" : "F", year, 1 + int(i / 3) % 12, 1 + int(i / 5) % 28, place > (out "/encode-mixed.txt")
    }
}'
# The first 4096 codes over and over, a million lines.
"$codfisc" encode < "$work/encode.txt" > "$work/encoded.txt"
awk -F '\t' 'NR <= 4096 { code[NR - 1] = $6 } END { for (i = 0; i < 1000000; i++) print code[i % 4096] }' \
    "$work/encoded.txt" > "$work/decode.txt"
# Each person with their code; every tenth with the next person's, which does not match.
awk -F '\t' -v OFS='\t' '{ line[NR] = $1 OFS $2 OFS $3 OFS $4 OFS $5; code[NR] = $6 }
    END { for (i = 1; i <= NR; i++) print (i % 10 == 0 && i < NR ? code[i + 1] : code[i]), line[i] }' \
    "$work/encoded.txt" > "$work/verifica.txt"

if [[ -n "${REFERENCE:-}" ]]; then
    for t in encode encode-names encode-mixed decode; do
        command=${t%-*}
        # Both standard output and the warnings on standard error.
        if cmp -s <("$codfisc" "$command" < "$work/$t.txt" 2>&1 > "$work/ours.txt"; cat "$work/ours.txt") \
            <("$REFERENCE" "$command" < "$work/$t.txt" 2>&1 > "$work/theirs.txt"; cat "$work/theirs.txt"); then
            echo "$t: output byte-identical to $REFERENCE"
        else
            echo "$t: output DIFFERS from $REFERENCE"
        fi
    done
fi

measure() {
    local name=$1
    shift
    echo "== $name"
    if command -v farm-bench > /dev/null; then
        farm-bench -n "$runs" -- "$@" 2>&1 | grep -E '^A (wall|cpu) s|^A peak'
    else
        /usr/bin/time -f "wall %e s, cpu %U+%S s, peak %M KiB" "$@"
    fi
}
measure "encode, 1M lines by code" sh -c "exec '$codfisc' encode < '$work/encode.txt' > /dev/null"
measure "encode, 1M lines by place name" sh -c "exec '$codfisc' encode < '$work/encode-names.txt' > /dev/null"
measure "encode, 1M lines as an office's list (4 % warned about)" \
    sh -c "exec '$codfisc' encode < '$work/encode-mixed.txt' > /dev/null 2> /dev/null"
measure "decode, 1M codes" sh -c "exec '$codfisc' decode < '$work/decode.txt' > /dev/null"
# Exit status 1 by design: a tenth of the codes are someone else's.
measure "verifica, 1M codes and people" sh -c "'$codfisc' verifica < '$work/verifica.txt' > /dev/null; [ \$? -eq 1 ]"
measure "one line, encode by code" "$codfisc" encode Rossi Mario M 1980-01-01 H501
measure "one line, encode by name" "$codfisc" encode Rossi Mario M 1980-01-01 Roma
measure "one line, decode" "$codfisc" decode RSSMRA80A01H501U
