#!/usr/bin/env bash
# The stable figures of the speed goals, as rows of tools/bench/README.md:
# instructions (callgrind) and system calls (strace) of opening the knowledge
# base and of one recommendation of each demonstration case. (A program's
# start is bench_start's.)
#
#   tools/bench/stable_figures.sh [BUILD]    (default: build/release)
#
# Needs valgrind and strace (apt-get install valgrind strace); the tests never
# do. Build first: cmake --build BUILD --target bench_figures
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$here/build/release}" && pwd)"
figures="$build/bin/bench_figures"
repeat=20
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for tool in valgrind strace; do
    command -v "$tool" >/dev/null || { echo "stable_figures: $tool is missing" >&2; exit 1; }
done
[ -x "$figures" ] || { echo "stable_figures: build bench_figures in $build first" >&2; exit 1; }

# Instructions inside the measured region, divided by the repeat count.
instructions() { # instructions REPEAT ARGS...
    local n="$1"
    shift
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
        --toggle-collect=ClinaxisMeasuredRegion "$figures" "$@" >/dev/null 2>&1
    awk -v n="$n" '/^(summary|totals):/ { total = $2 } END { printf "%d", total / n }' \
        "$work/callgrind.out"
}

# System calls between the region's two marks (the marks themselves not
# counted), divided by the repeat count.
syscalls() { # syscalls REPEAT ARGS...
    local n="$1"
    shift
    strace -f -qq -o "$work/strace.out" "$figures" "$@" >/dev/null
    awk -v n="$n" '/clinaxis-measure-end/ { inside = 0 }
         inside { calls++ }
         /clinaxis-measure-begin/ { inside = 1 }
         END { printf "%g", calls / n }' "$work/strace.out"
}

echo "| measured (one of each) | instructions | system calls |"
echo "|---|---|---|"
echo "| opening the knowledge base with all its collections | $(instructions 1 open) | $(syscalls 1 open) |"
for name in $("$figures" cases); do
    echo "| a recommendation: \`$name\` | $(instructions "$repeat" case "$name" "$repeat") | $(syscalls "$repeat" case "$name" "$repeat") |"
done

