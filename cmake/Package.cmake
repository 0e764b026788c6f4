# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack` (scripts/package.sh) makes one Debian package of what Install.cmake
# installs, named quorvine_<version>_<arch>.deb. Its library dependencies are
# found from the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvine)
set(CPACK_PACKAGE_VENDOR "the Quorvine developers")
set(CPACK_PACKAGE_CONTACT ${QUORVINE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORVINE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows use the "Arial" face; Liberation Sans has its metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "browser for the mail store of the CompuServe Information Manager
Quorvine reads the message files (*.plx) that the CompuServe Information
Manager kept on disk, in its In-Basket, Out-Basket, File Cabinet folders and
archive directory, and lists every correspondent as a tree. It leaves out
messages before an earliest date, can list only the messages that hold a
search text, shows each message in a viewer, and deletes or archives message
files. It exports the mail, from the menu or with quorvine-export, to an mbox
file, Maildir folders, .eml files or a Thunderbird folder tree, saying what
its filters left out. It never sends or receives mail.
.
quorvine-export lists and shows the store as the program reads it, and
exports it to mbox, Maildir, .eml and a Thunderbird folder tree.")
include(CPack)
