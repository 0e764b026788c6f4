#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/fuzz.sh SECONDS
# Builds the libFuzzer targets with clang in build-fuzz and runs them one
# after the other, each for a quarter of SECONDS, on a copy of its seed corpus
# (fuzz/corpus*/ themselves are never written). Exits non-zero on a finding;
# the input that caused it is kept in build-fuzz/findings/.
set -eu
if [ $# -ne 1 ]; then
    echo "usage: $0 SECONDS" >&2
    exit 2
fi
seconds=$(( ($1 + 3) / 4 ))
cd "$(dirname "$0")/.."
build=build-fuzz
# Each target with its seed corpus.
targets="MessageFile:corpus MboxMessage:corpus FolderNames:corpus-names ProfileFile:corpus-profile"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVINE_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_MessageFile fuzz_MboxMessage fuzz_FolderNames fuzz_ProfileFile

corpus=$(mktemp -d "${TMPDIR:-/tmp}/quorvine-fuzz-corpus.XXXXXX")
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$build/findings"

# One fuzzing process per processor (fork mode: one log, stops at the first
# finding and exits non-zero).
jobs=$(nproc 2>/dev/null || echo 1)
cd "$build"
for entry in $targets; do
    target=fuzz_${entry%%:*}
    seeds=${entry#*:}
    rm -rf "${corpus:?}"/*
    cp "../fuzz/$seeds"/* "$corpus"/
    echo "== $target, $seconds seconds"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "./fuzz/$target" -fork="$jobs" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="findings/$target-" "$corpus"
done
