#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Quorvine, generates the demo mail store in
# demo/ and starts Quorvine there, with a QUORVINE.INI that points at it.
set -eu
cd "$(dirname "$0")/.."
top=$(pwd)
scripts/install-deps.sh
scripts/build.sh build

demo=$top/demo
if [ ! -d "$demo/CSERVE" ]; then
    build/tools/storewriter/quorvine-storewriter tools/storewriter/demo-store.txt "$demo"
fi
if [ ! -f "$demo/QUORVINE.INI" ]; then
    cat >"$demo/QUORVINE.INI" <<INI
[Settings]
CompuserveDirectory=$demo/CSERVE/
FileCabinetDirectory=$demo/CSERVE/FCABINET/
ArchiveDirectory=$demo/CSERVE/ARCHIVE/
EarliestMessageDate=1/1/90
INI
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Quorvine is built and the demo store is in $demo," >&2
    echo "but there is no display to show its window on (DISPLAY is not set)." >&2
    echo "Run it on a virtual display instead:  xvfb-run -a scripts/demo.sh" >&2
    exit 1
fi
cd "$demo"
exec "$top/build/app/quorvine"
