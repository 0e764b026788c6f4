#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Quorvine and renders the pictures in docs/ from the real windows:
# the main window with its Window menu open, the About box, the three
# Options dialogs, the browser on the demo store, the export dialog, and a
# viewer on a message with accented text. Runs without a display. The
# pictures are the same on every run; with --check they are rendered into a
# temporary directory instead and compared with those in docs/, naming each
# that differs.
set -eu
cd "$(dirname "$0")/.."
check=false
if [ "${1:-}" = "--check" ]; then
    check=true
fi
scripts/install-deps.sh
scripts/build.sh build
export QT_QPA_PLATFORM=offscreen
out=docs
if $check; then
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi
build/tools/screenshots/quorvine-screenshots "$out"
build/tools/viewer-screenshot/quorvine-viewer-screenshot "$out/viewer.png"
if $check; then
    differ=0
    for picture in "$out"/*.png; do
        if ! cmp -s "$picture" "docs/$(basename "$picture")"; then
            echo "differs from docs/: $(basename "$picture")" >&2
            differ=1
        fi
    done
    exit $differ
fi
