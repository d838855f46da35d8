#!/usr/bin/env bash
# Compiles the Windows version record with the MinGW resource compiler and reads it back:
# the version numbers, the US English string table and the names must be what Windows shows.
set -euo pipefail
windres=$1 template=$2 icon=$3 work=$4

mkdir -p "$work"
sed "s|@TARPEN_ICON_FILE@|$icon|" "$template" > "$work/Tarpen0.rc"
"$windres" --codepage=65001 -i "$work/Tarpen0.rc" -O res -o "$work/Tarpen0.res"
"$windres" -i "$work/Tarpen0.res" -O rc -o "$work/decompiled.rc"

# The decompiled record writes every letter outside ASCII as \x and four hex digits.
export LC_ALL=C.UTF-8
escaped() {
    local text=$1 out="" char i
    for ((i = 0; i < ${#text}; i++)); do
        char=${text:i:1}
        if [[ $char == [[:ascii:]] ]]; then out+=$char; else out+=$(printf '\\x%04x' "'$char"); fi
    done
    printf '%s' "$out"
}

failures=0
expect() {
    if ! grep -qF -- "$1" "$work/decompiled.rc"; then
        echo "missing from the version record: $1" >&2
        failures=$((failures + 1))
    fi
}
expect 'FILEVERSION 1, 0, 0, 0'
expect 'PRODUCTVERSION 1, 0, 0, 0'
expect 'BLOCK "040904B0"'
expect 'VALUE "Translation", 0x409, 1200'
expect 'VALUE "FileVersion", "1.00"'
expect 'VALUE "ProductVersion", "1.00"'
expect "VALUE \"ProductName\", L\"$(escaped 'Тарпен0')\""
expect "VALUE \"InternalName\", L\"$(escaped 'Тарпен0')\""
expect "VALUE \"OriginalFilename\", L\"$(escaped 'Тарпен0.exe')\""
expect 'VALUE "CompanyName"'
# The program's icon: a group of exactly three images.
icons=$(grep -c '^[0-9]* 3 /\* RT_ICON' "$work/decompiled.rc" || true)
if [ "$icons" != 3 ]; then
    echo "expected 3 icon images, found $icons" >&2
    failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then
    echo "--- decompiled version record ---" >&2
    cat "$work/decompiled.rc" >&2
    exit 1
fi
echo "version record: all fields present"
