# Linux packaging: the window icon compiled into the program, what `cmake --install` puts in
# place of the Windows resources (the .desktop file that claims the "quorvel" link scheme and
# the hicolor icons), and the Debian package that carries them.
set(QUORVEL_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

file(READ ${QUORVEL_PACKAGING_DIR}/icons/32x32.png QUORVEL_ICON_HEX HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," QUORVEL_ICON_BYTES "${QUORVEL_ICON_HEX}")
file(WRITE ${CMAKE_BINARY_DIR}/generated/window_icon_png.hpp.new
  "#pragma once\n// Generated from packaging/icons/32x32.png: the window icon.\n"
  "inline constexpr unsigned char kWindowIconPng[] = {${QUORVEL_ICON_BYTES}};\n")
configure_file(${CMAKE_BINARY_DIR}/generated/window_icon_png.hpp.new
  ${CMAKE_BINARY_DIR}/generated/window_icon_png.hpp COPYONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${QUORVEL_PACKAGING_DIR}/icons/32x32.png)

include(GNUInstallDirs)
install(TARGETS quorvel-ai RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUORVEL_PACKAGING_DIR}/quorvel-ai.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(icon IN ITEMS "32x32:32x32.png" "128x128:128x128.png" "256x256:128x128@2x.png")
  string(REPLACE ":" ";" parts "${icon}")
  list(GET parts 0 size)
  list(GET parts 1 file)
  install(FILES ${QUORVEL_PACKAGING_DIR}/icons/${file}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps RENAME quorvel-ai.png)
endforeach()

# The Debian package (`cpack -G DEB` in the build folder): what `cmake --install` puts in place,
# under /usr, and the packages the program needs when it runs. The libraries it links, by their
# Debian 12 names; FFmpeg, which records and mixes as a program of its own; the media plug-ins
# the web view plays the recordings with; and a colour emoji font, without which the emoji of
# the interface's texts draw as empty boxes.
set(QUORVEL_DEB_DEPENDS
  libc6 libstdc++6 libgcc-s1
  libglib2.0-0 libgtk-3-0 libgdk-pixbuf-2.0-0
  libwebkit2gtk-4.1-0 libjavascriptcoregtk-4.1-0 libsoup-3.0-0
  libpulse0 libcurl4 libsecret-1-0 libsodium23 libfmt9
  ffmpeg
  gstreamer1.0-plugins-good gstreamer1.0-libav
  fonts-noto-color-emoji)
list(JOIN QUORVEL_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
string(JSON CPACK_PACKAGE_CONTACT GET "${QUORVEL_NATIVE_SETTINGS}" package_authors)
string(JSON CPACK_DEBIAN_PACKAGE_HOMEPAGE GET "${QUORVEL_NATIVE_SETTINGS}" maker_origin)
set(CPACK_PACKAGE_NAME quorvel-ai)
set(CPACK_PACKAGE_VENDOR "Quorvel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop meeting recorder and meeting-intelligence client")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
