# The installation: the programs in bin/, their data in share/tavolin/, the documents in
# share/doc/tavolin/; and the Debian package of that tree (`cpack -G DEB`).
#
# The layout is fixed, because a program finds its data from the folder of its own binary:
# <bin>/../share/tavolin/fonts holds the stroked fonts a frame or the plotter names when they
# are not beside the film.
set(TAVOLIN_INSTALL_DATA share/tavolin)
set(TAVOLIN_INSTALL_DOCS share/doc/tavolin)

install(TARGETS tavolin quz1 quz2 quz3 quz4 command frameasm fontmaker RUNTIME DESTINATION bin)

set(hershey_acknowledgement ${CMAKE_SOURCE_DIR}/tools/fontmaker/HERSHEY-ACKNOWLEDGEMENT.txt)
install(FILES ${TAVOLIN_FONTS_DIR}/trip.chr ${TAVOLIN_FONTS_DIR}/litt.chr ${TAVOLIN_FONTS_DIR}/scri.chr
              ${hershey_acknowledgement}
        DESTINATION ${TAVOLIN_INSTALL_DATA}/fonts)
install(DIRECTORY ${TAVOLIN_PICTURES_DIR}/ DESTINATION ${TAVOLIN_INSTALL_DATA}/pictures FILES_MATCHING PATTERN "*.pcx")
install(FILES ${TAVOLIN_DEMO_FILES} DESTINATION ${TAVOLIN_INSTALL_DATA}/demo)

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${hershey_acknowledgement} DESTINATION ${TAVOLIN_INSTALL_DOCS})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${TAVOLIN_INSTALL_DOCS}
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png" PATTERN "*.txt" PATTERN "*.sh")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavolin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Teaching films, their function plotter and four exercise programs")
set(CPACK_PACKAGE_DESCRIPTION "The film player tavolin with its function plotter, the exercise programs quz1 to quz4, and the tools to make films: the frame assembler and the font maker.")
set(CPACK_PACKAGE_CONTACT "Tavolin developers <tavolin@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries the binaries link, as dpkg-shlibdeps finds them; SDL2 besides, which the
# programs may load only when a window is asked for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0")
include(CPack)
