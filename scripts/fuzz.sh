#!/bin/sh
# scripts/fuzz.sh SECONDS
# Builds the libFuzzer targets with clang in build-fuzz and runs them one
# after the other, SECONDS shared out between them, each on a copy of its
# seed corpus (fuzz/corpus*/ themselves are never written). Exits non-zero
# on a finding; the input that caused it is kept in build-fuzz/findings/.
set -eu
if [ $# -ne 1 ]; then
    echo "usage: $0 SECONDS" >&2
    exit 2
fi
seconds=$1
cd "$(dirname "$0")/.."
build=build-fuzz

# target and its seed corpus; the message file readers get two thirds of the
# time, being the larger reader
targets="MessageFile:corpus ProfileFile:corpus-profile"
share_MessageFile=$((seconds * 2 / 3))
share_ProfileFile=$((seconds - share_MessageFile))

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVINE_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_MessageFile fuzz_ProfileFile

corpus=$(mktemp -d "${TMPDIR:-/tmp}/quorvine-fuzz-corpus.XXXXXX")
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$build/findings"

# One fuzzing process per processor (fork mode: one log, stops at the first
# finding and exits non-zero).
jobs=$(nproc 2>/dev/null || echo 1)
for entry in $targets; do
    name=${entry%%:*}
    seeds=${entry#*:}
    eval "share=\$share_$name"
    [ "$share" -gt 0 ] || share=1
    mkdir -p "$corpus/$name"
    cp "fuzz/$seeds"/* "$corpus/$name"/
    echo "fuzz_$name: $share s"
    (cd "$build" &&
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            "./fuzz/fuzz_$name" -fork="$jobs" -max_total_time="$share" -timeout=10 \
            -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
            -artifact_prefix=findings/ "$corpus/$name")
done
