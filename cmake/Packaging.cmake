# What is installed, and the Debian package made of it with `cpack -G DEB`.

include(GNUInstallDirs)

# The desktop entry, the AppStream metainfo and the component id are one name, as
# appstreamcli and software centres expect.
set(VORNALIS_APP_ID org.vornalis.Vornalis)
set(VORNALIS_DESKTOP_ENTRY ${CMAKE_INSTALL_DATADIR}/applications/${VORNALIS_APP_ID}.desktop)
set(VORNALIS_METAINFO ${CMAKE_INSTALL_DATADIR}/metainfo/${VORNALIS_APP_ID}.metainfo.xml)

install(TARGETS vornalis vornalis-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/${VORNALIS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/vornalis.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/data/${VORNALIS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

find_program(VORNALIS_GZIP gzip REQUIRED)
# Compresses SOURCE to OUTPUT at build time; -n leaves the name and time out of the gzip
# header, so the same text gives the same bytes.
function(vornalis_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${VORNALIS_GZIP} -9nc ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
endfunction()

# Debian keeps the copyright and the changelog under the package's own name, whatever the
# project is called, and the changelog compressed.
set(vornalis_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/vornalis)
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION ${vornalis_doc_dir})
vornalis_gzip(${PROJECT_SOURCE_DIR}/data/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${vornalis_doc_dir})

# Man pages carry the version, and are installed compressed as Debian wants.
set(VORNALIS_MAN_PAGES vornalis.1 vornalis-cli.1)
set(vornalis_compressed_docs ${PROJECT_BINARY_DIR}/changelog.gz)
foreach(page IN LISTS VORNALIS_MAN_PAGES)
  configure_file(${PROJECT_SOURCE_DIR}/data/man/${page} ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  vornalis_gzip(${PROJECT_BINARY_DIR}/man/${page} ${PROJECT_BINARY_DIR}/man/${page}.gz)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  list(APPEND vornalis_compressed_docs ${PROJECT_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(vornalis_compressed_docs ALL DEPENDS ${vornalis_compressed_docs})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornalis)
set(CPACK_PACKAGE_CONTACT "Vornalis maintainers <maintainers@vornalis.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian ships programs without their debug information; it stays in the build tree.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "electric field lines of point charges as a turning 3-D figure")
# The long description: one line is one line of the control file, an empty line a
# paragraph break.
set(CPACK_PACKAGE_DESCRIPTION [=[
Vornalis draws the electric field lines of up to four point charges as a wire
figure that turns, moves and zooms, for physics lessons. Type each charge and
its position into a grid, turn the figure with spin buttons or by holding a
mouse button on it, and show it in mono, as a red/green anaglyph for coloured
glasses or as a side-by-side stereogram. The window prints the figure.

The package also holds vornalis-cli, which runs the same computation from the
command line and writes the figure to a picture file.
]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps finds the Qt 6 libraries; libqt6gui6 among them also carries the xcb and
# offscreen platform plugins and, through fontconfig, a font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
