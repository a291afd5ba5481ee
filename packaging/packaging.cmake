# Linux packaging: the window icon compiled into the program, and what `cmake --install` puts in
# place of the Windows resources (the .desktop file that claims the "quorvel" link scheme and
# the hicolor icons).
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
