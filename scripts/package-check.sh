#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# CI: builds the Debian package and has lintian check it, makes a fresh
# minimal Debian 12 root with debootstrap, installs the package there with
# apt-get, runs quorvine-export --help, starts quorvine on a virtual display
# until its main window shows, purges the package and checks that none of its
# files is left. All it makes lies in build-package/. It needs root for
# debootstrap, chroot and the mounts; scripts/test.sh does not run it.
set -eu
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
    echo "scripts/package-check.sh needs root: it builds a Debian root with debootstrap" \
        "and installs the package into it with chroot. Run it as root (e.g. with sudo)." >&2
    exit 1
fi

build=build-package
root=$PWD/$build/bookworm-root
suite=bookworm
root_env="PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive"
xvfb_pid=""
app_pid=""

step() { echo "== $*"; }
fail() {
    echo "scripts/package-check.sh: $*" >&2
    exit 1
}

# Every mount below the root, deepest first.
mounts_in_root() {
    awk -v r="$root/" 'index($2, r) == 1 { print $2 }' /proc/self/mounts | sort -r
}

unmount_root() {
    for m in $(mounts_in_root); do
        umount "$m" 2>/dev/null || umount -l "$m"
    done
}

cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    unmount_root
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

in_root() {
    # shellcheck disable=SC2086
    chroot "$root" /usr/bin/env -i $root_env "$@"
}

# The first source of the suite in this machine's own apt lists (one-line or
# deb822 form), so the root comes from the same mirror as the machine's own
# packages.
apt_mirror() {
    {
        grep -hs '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
            sed 's/\[[^]]*\] *//' | awk -v s="$suite" '$3 == s { print $2; exit }'
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] || continue
            awk -v s="$suite" '
                /^[ \t]*$/ { uris = ""; suites = ""; next }
                /^URIs:/ { uris = $2 }
                /^Suites:/ { suites = $0 " " }
                uris != "" && index(suites, " " s " ") > 0 { print uris; exit }' "$f"
        done
        echo http://deb.debian.org/debian
    } | head -n 1
}

step "package"
scripts/package.sh "$build" >/dev/null
set -- "$build"/quorvine_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one package in $build, found: $*"
deb=$1

step "lintian $(basename "$deb")"
lintian --fail-on error "$deb" || fail "lintian reports errors"

mirror=$(apt_mirror)
step "debootstrap $suite from $mirror"
unmount_root
[ -z "$(mounts_in_root)" ] || fail "cannot unmount what is mounted in $root"
rm -rf --one-file-system "$root"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$build/debootstrap.log" 2>&1 ||
    fail "debootstrap failed; see $build/debootstrap.log"

mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
chmod 644 "$root/tmp/$(basename "$deb")"

step "apt-get install ./$(basename "$deb")"
in_root apt-get update -qq
in_root sh -c 'cd /tmp && apt-get install -y -qq ./quorvine_*.deb' >"$build/install.log" 2>&1 ||
    fail "installing the package failed; see $build/install.log"

step "quorvine-export --help"
in_root quorvine-export --help

step "quorvine on a virtual display"
rm -f "$build/xvfb.display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$build/xvfb.display" 2>"$build/xvfb.log" &
xvfb_pid=$!
tries=0
until [ -s "$build/xvfb.display" ]; do
    tries=$((tries + 1))
    [ $tries -le 100 ] || fail "Xvfb did not start; see $build/xvfb.log"
    sleep 0.1
done
display=:$(cat "$build/xvfb.display")
# shellcheck disable=SC2086
chroot "$root" /usr/bin/env -i $root_env DISPLAY="$display" sh -c 'cd /root && exec quorvine' \
    >"$build/quorvine.log" 2>&1 &
app_pid=$!
DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name '^Quorvine$' >/dev/null ||
    fail "the main window of quorvine did not show within 60 s; see $build/quorvine.log"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "its main window showed"

step "apt-get purge quorvine"
in_root dpkg-query -L quorvine >"$build/package.files"
in_root apt-get purge -y -qq quorvine >>"$build/install.log" 2>&1 ||
    fail "purging the package failed; see $build/install.log"
left=""
while read -r path; do
    full=$root$path
    if [ -d "$full" ] && [ ! -L "$full" ]; then
        # A directory stays while it holds others' files or another package owns it.
        [ -n "$(ls -A "$full")" ] && continue
        in_root dpkg-query -S "$path" >/dev/null 2>&1 && continue
        left="$left $path"
    elif [ -e "$full" ] || [ -L "$full" ]; then
        left="$left $path"
    fi
done <"$build/package.files"
[ -z "$left" ] || fail "files of the package left after purging:$left"
echo "nothing of the package is left ($(wc -l <"$build/package.files") paths checked)"

cleanup
trap - EXIT
rm -rf --one-file-system "$root"
