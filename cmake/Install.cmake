# What `cmake --install` puts under the prefix and what CPack packs: the game in bin/, the
# built-in island in share/islands/content (where the game looks from its own place, see
# Content::BuiltInFolder), its desktop entry, icons and AppStream metainfo.
include(GNUInstallDirs)

# The game in the build tree finds the island the same way, through a link beside it.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/content)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content SYMBOLIC)
endif()

# Tests and benchmarks read and copy the source tree's island by its path; the game itself
# never has a path of the build tree compiled in.
get_property(islands_targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
foreach(target ${islands_targets})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" AND NOT target STREQUAL "islands")
    target_compile_definitions(${target} PRIVATE ISLANDS_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
  endif()
endforeach()

set(ISLANDS_APP_ID io.github.islands)
install(TARGETS islands RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/islands/content)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ISLANDS_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${ISLANDS_APP_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/packaging/${ISLANDS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ISLANDS_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# scripts/make-icons.py draws these.
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/${size}x${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${ISLANDS_APP_ID}.png)
endforeach()

# `cpack -G DEB` in the build folder: the libraries' packages come from dpkg-shlibdeps; the
# HUD's font is read from its file, so its package is named by hand.
set(CPACK_PACKAGE_NAME islands)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "islands")
set(CPACK_PACKAGE_CONTACT "islands developers <islands@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person gathering game on islands in the sky")
set(CPACK_PACKAGE_DESCRIPTION "Raise a sky island chunk by chunk: harvest with a vacuum, feed each chunk's receiver, trade with the merchant, run the factory and beat the boss.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY islands)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
