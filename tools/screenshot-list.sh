#!/usr/bin/env bash
# Photographs the window "Elenco" of the real program, opened from its
# ribbon command on a sample list, on a virtual X display, into
# docs/screenshot-list.png. Needs a built tree (default: build/) and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshot-list.png
mkdir -p docs

if [ -z "${TESSIORA_ON_XVFB:-}" ]; then
    exec env TESSIORA_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill $program 2>/dev/null || true; rm -rf "$work"' EXIT
# A staff list as an office keeps it: semicolons, Windows-1252, a code column
# with a homonym's code, a mismatch, a missing code, a bad date, a shared name.
printf '%s\r\n' \
    'Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Codice fiscale' \
    'Rossi;Mario;M;01/01/1980;Roma;RSSMRA80A01H501U' \
    'Bianchi;Maria;F;05/12/1975;Milano;BNCMRA75T45F205K' \
    'Esposito;Giuseppe;M;10/08/1985;Napoli;SPSGPP85M10F839Z' \
    'Romano;Anna;F;31/02/1990;Torino;' \
    'Colombo;Luca;M;3/7/2001;Castro;' \
    'Ricci;Giulia;F;1999-11-12;Bologna;RCCGLI99S52A944P' \
    'Marino;Francesca;F;20/04/1978;Firenze;MRNFNC78D20D612L' \
    'Greco;Sara;F;14/02/1995;Bari;' \
    'Bruno;Marco;M;08/09/1982;Palermo;BRNMRC82P08G27PT' \
    'Gallo;Elena;F;25/12/1968;Genova;GLLLNE68T65D969Q' \
    'Nicolò;Josè;M;05/12/1975;Forlì;NCLJSO75T05D704J' \
    | iconv -f UTF-8 -t WINDOWS-1252 > "$work/dipendenti.csv"

"$build/bin/tessiora" &
program=$!
# The splash stays three seconds.
sleep 5
# The main window is centred; "Elabora Elenco" is the sixth ribbon command.
main=$(xdotool search --sync --name '^Codice Fiscale$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 370)) $((Y + 60)) click 1
list=$(xdotool search --sync --name '^Elenco$' | head -1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$list")"
xdotool mousemove $((X + 50)) $((Y + 20)) click 1
sleep 1
xdotool type --delay 20 "$work/dipendenti.csv"
xdotool key Return
sleep 2
import -window "$list" "$out"
echo "$out"
