# `cmake --install` lays the game out as a Linux program: bin/zedline, its shared modules in
# lib/zedline (found through the run path), the content in share/zedline/content (the game finds
# it from its own location), a desktop entry and an icon. `make package` makes a Debian package
# of the same layout with CPack.
include(GNUInstallDirs)

get_property(zedline_modules GLOBAL PROPERTY ZEDLINE_SHARED_MODULES)
set(zedline_libdir ${CMAKE_INSTALL_LIBDIR}/zedline)
set_target_properties(zedline PROPERTIES INSTALL_RPATH "$ORIGIN/../${zedline_libdir}")
foreach(module IN LISTS zedline_modules)
  set_target_properties(${module} PROPERTIES INSTALL_RPATH "$ORIGIN")
endforeach()

install(TARGETS zedline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${zedline_modules} LIBRARY DESTINATION ${zedline_libdir})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zedline/content)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zedline.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zedline.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zedline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zedline developers <zedline@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person zombie shooter for touch screens and desktops")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries it runs with, found by dpkg-shlibdeps from the installed binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
