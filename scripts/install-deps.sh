#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that Quorvine needs to build, test and run.
# Only packages that are missing are installed; nothing comes from anywhere
# but the system's own package sources. With --bench, also what
# quorvine-bench compares with and profiles by: ripgrep and perf.
set -eu

packages="cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libicu-dev
googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
fonts-liberation xvfb xauth desktop-file-utils appstream groff-base
dpkg-dev lintian debootstrap xdotool librsvg2-bin python3 openbox
exfat-fuse exfatprogs libetpan-dev libgnutls28-dev dovecot-imapd openssl at-spi2-core dbus-daemon python3-pyatspi"
if [ "${1:-}" = "--bench" ]; then
    packages="$packages ripgrep linux-perf"
fi

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "These Debian packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update -qq
# shellcheck disable=SC2086
$as_root apt-get install -y -qq --no-install-recommends $missing
