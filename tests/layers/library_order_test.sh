#!/usr/bin/env bash
# Fails if a library needs a symbol that only a library after it defines: each may use only those before it.
# usage: library_order_test.sh LIBRARY... (bottom first)
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
libraries=("$@")
count=${#libraries[@]}

for i in "${!libraries[@]}"; do
    nm --defined-only --extern-only "${libraries[i]}" | awk 'NF == 3 { print $3 }' | sort -u >"$work/defined.$i"
    nm --undefined-only "${libraries[i]}" | awk 'NF == 2 { print $2 }' | sort -u >"$work/needed.$i"
done

failed=0
: >"$work/below"
for ((i = 0; i < count; ++i)); do
    sort -u -o "$work/below" "$work/below" "$work/defined.$i"
    for ((later = i + 1; later < count; ++later)); do
        comm -23 "$work/needed.$i" "$work/below" | comm -12 - "$work/defined.$later" >"$work/upward"
        while read -r symbol; do
            echo "$(basename "${libraries[i]}") needs $(c++filt "$symbol"), which only $(basename "${libraries[later]}") defines"
            failed=1
        done <"$work/upward"
    done
done
exit $failed
