#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Quorvine and renders the pictures in docs/ from the real windows:
# the main window with its Window menu open, the About box, the three
# Options dialogs, the browser on the demo store, and a viewer on a message
# with accented text. Runs without a display.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
export QT_QPA_PLATFORM=offscreen
build/tools/screenshots/quorvine-screenshots docs
build/tools/viewer-screenshot/quorvine-viewer-screenshot docs/viewer.png
