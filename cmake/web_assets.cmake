# Builds the web interface (web/ → web/dist) and compiles it into a GResource bundle
# that is linked into the executable. The bundle also carries the script hashes of the
# content-security policy, computed from the built files.
find_program(NPM_EXECUTABLE npm REQUIRED)
find_program(GLIB_COMPILE_RESOURCES glib-compile-resources REQUIRED)

set(QUORVEL_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
file(GLOB_RECURSE QUORVEL_WEB_INPUTS CONFIGURE_DEPENDS
  ${QUORVEL_WEB_DIR}/src/* ${QUORVEL_WEB_DIR}/public/* ${QUORVEL_WEB_DIR}/scripts/*
  ${QUORVEL_WEB_DIR}/worklets/* ${QUORVEL_WEB_DIR}/workers/*)
list(APPEND QUORVEL_WEB_INPUTS ${QUORVEL_WEB_DIR}/index.html ${QUORVEL_WEB_DIR}/package.json
  ${QUORVEL_WEB_DIR}/package-lock.json ${QUORVEL_WEB_DIR}/vite.config.ts
  ${QUORVEL_WEB_DIR}/settings.json)
if(DEFINED ENV{QUORVEL_WEB_SETTINGS})
  list(APPEND QUORVEL_WEB_INPUTS $ENV{QUORVEL_WEB_SETTINGS})
endif()

set(QUORVEL_ASSETS_SOURCE ${CMAKE_BINARY_DIR}/generated/web_assets.c)
add_custom_command(
  OUTPUT ${QUORVEL_ASSETS_SOURCE}
  COMMAND flock ${QUORVEL_WEB_DIR}/.build.lock ${NPM_EXECUTABLE} run --silent build
  COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${QUORVEL_WEB_DIR} -DOUT_DIR=${CMAKE_BINARY_DIR}/generated
          -DGLIB_COMPILE_RESOURCES=${GLIB_COMPILE_RESOURCES} -P ${CMAKE_SOURCE_DIR}/cmake/bundle_assets.cmake
  WORKING_DIRECTORY ${QUORVEL_WEB_DIR}
  DEPENDS ${QUORVEL_WEB_INPUTS} ${CMAKE_SOURCE_DIR}/cmake/bundle_assets.cmake
  COMMENT "Building the web interface and bundling it"
  VERBATIM)
add_custom_target(quorvel_web_assets DEPENDS ${QUORVEL_ASSETS_SOURCE})

add_library(quorvel_assets STATIC ${QUORVEL_ASSETS_SOURCE})
target_link_libraries(quorvel_assets PRIVATE PkgConfig::GIO)
