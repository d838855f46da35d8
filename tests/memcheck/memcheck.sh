#!/usr/bin/env bash
# Runs a whole game under valgrind's memcheck: no invalid read or write anywhere, and no block
# lost by the game's own code (the toolkit and the system libraries keep caches of their own
# until the process ends, and those are not the game's to free).
set -euo pipefail
player=$1 log=$2
here=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)

status=0
QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --leak-check=full \
    --show-leak-kinds=definite,indirect --num-callers=40 --suppressions="$here/memcheck.supp" \
    --log-file="$log" "$player" || status=$?
((status == 0)) || { echo "the game ended with status $status" >&2; exit 1; }

problems=0
if grep -E 'Invalid (read|write)|uninitialised|Invalid free|Mismatched free' "$log" >&2; then
    problems=1
fi
# A loss record whose allocation stack passes through the game's own code, all of it in the
# namespace tarpen.
if awk '/are (definitely|indirectly) lost/ {record = $0; inside = 1; next}
        inside && /^==[0-9]+== $/ {inside = 0; next}
        inside && /: tarpen::/ {print record; found = 1; inside = 0}
        END {exit found ? 0 : 1}' "$log" >&2; then
    problems=1
fi
if ((problems)); then
    echo "memcheck found problems; the whole report is in $log" >&2
    exit 1
fi
grep -E 'ERROR SUMMARY|definitely lost:|indirectly lost:' "$log"
