# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under the prefix, and nothing more: the two
# programs, the desktop entry, the icon in the hicolor theme, the AppStream
# metainfo, the manual pages and the package's documentation. The program
# carries its help pages and pictures inside itself, so it needs no data
# files of its own.
include(GNUInstallDirs)

set(QUORVINE_MAINTAINER
    "Quorvine maintainers <maintainers@users.noreply.c-seed-41debea2.example>")
set(package_dir ${PROJECT_BINARY_DIR}/package)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/quorvine)

install(TARGETS quorvine quorvine-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(res/package/quorvine.desktop.in ${package_dir}/${QUORVINE_APP_ID}.desktop @ONLY)
configure_file(res/package/quorvine.metainfo.xml.in
               ${package_dir}/${QUORVINE_APP_ID}.metainfo.xml @ONLY)
configure_file(res/package/changelog.in ${package_dir}/source/changelog @ONLY)
install(FILES ${package_dir}/${QUORVINE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${package_dir}/${QUORVINE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Pixel art at 16, 24 and 32, drawn from the SVG above that; scripts/make-icons.py
# writes them all.
foreach(size 16 24 32 48 64 128 256)
  install(FILES res/icons/quorvine-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${QUORVINE_APP_ID}.png)
endforeach()
install(FILES res/icons/quorvine.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${QUORVINE_APP_ID}.svg)

# Manual pages and the changelog go in compressed, as Debian has them: gzip
# -9n, so that the same text always gives the same bytes.
set(gzipped)
foreach(source ${PROJECT_SOURCE_DIR}/docs/man/quorvine.1
               ${PROJECT_SOURCE_DIR}/docs/man/quorvine-export.1
               ${package_dir}/source/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${package_dir}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${package_dir}/${name}
    COMMAND gzip -9nf ${package_dir}/${name}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND gzipped ${package_dir}/${name}.gz)
endforeach()
add_custom_target(quorvine_docs ALL DEPENDS ${gzipped})
install(FILES ${package_dir}/quorvine.1.gz ${package_dir}/quorvine-export.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The README with the screenshots it shows, beside the changelog and the
# copyright file Debian asks for.
file(GLOB screenshots CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES README.md res/package/copyright ${package_dir}/changelog.gz DESTINATION ${doc_dir})
install(FILES ${screenshots} DESTINATION ${doc_dir}/docs)
