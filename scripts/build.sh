#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/build.sh BUILD-DIR [CMAKE-OPTIONS...]
# Configures (once) and builds Quorvine into BUILD-DIR with Ninja.
set -eu
build=$1
shift
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$(dirname "$0")/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$jobs"
