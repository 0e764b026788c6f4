#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/package.sh [BUILD-DIR]   (default build-package)
# Builds the two programs with Debian's hardening flags and makes the Debian
# package BUILD-DIR/quorvine_<version>_<arch>.deb with CPack. Installs any
# Debian packages that are missing first.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-package}
scripts/install-deps.sh

# dpkg-buildflags gives what Debian builds its own packages with, here with
# all of its hardening, so lintian finds the binaries built as Debian's are.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Given on every run, as CMake reads the flags of the environment only once.
# Only what the package holds is built: CPack installs without building all.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DQUORVINE_WERROR=ON -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target quorvine quorvine-export quorvine_docs
rm -f "$build"/quorvine_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/quorvine_*.deb
