# Builds the web interface (web/ → web/dist) and compiles it into a GResource bundle
# that is linked into the executable. The bundle also carries the script hashes of the
# content-security policy, computed from the built files.
set(QUORVEL_WEB_DIR ${CMAKE_SOURCE_DIR}/web)

# Said at configure time, in one line, rather than as "tsc: not found" deep inside the build.
find_program(NPM_EXECUTABLE npm)
if(NOT NPM_EXECUTABLE OR NOT EXISTS ${QUORVEL_WEB_DIR}/node_modules/.bin/tsc
   OR NOT EXISTS ${QUORVEL_WEB_DIR}/node_modules/.bin/vite)
  message(FATAL_ERROR "The web interface's tools are missing (Node.js with npm, or the packages "
                      "in web/node_modules): run scripts/setup.sh first, then configure again.")
endif()
find_program(GLIB_COMPILE_RESOURCES glib-compile-resources REQUIRED)
file(GLOB_RECURSE QUORVEL_WEB_INPUTS CONFIGURE_DEPENDS
  ${QUORVEL_WEB_DIR}/src/* ${QUORVEL_WEB_DIR}/public/* ${QUORVEL_WEB_DIR}/scripts/*
  ${QUORVEL_WEB_DIR}/worklets/* ${QUORVEL_WEB_DIR}/workers/*)
list(APPEND QUORVEL_WEB_INPUTS ${QUORVEL_WEB_DIR}/index.html ${QUORVEL_WEB_DIR}/package.json
  ${QUORVEL_WEB_DIR}/package-lock.json ${QUORVEL_WEB_DIR}/vite.config.ts
  ${QUORVEL_WEB_DIR}/settings.json)
if(DEFINED ENV{QUORVEL_WEB_SETTINGS})
  list(APPEND QUORVEL_WEB_INPUTS $ENV{QUORVEL_WEB_SETTINGS})
endif()

# quorvel_web_assets_library(<target> <dist folder> <extra env...>): builds web/ into the named
# folder with the given environment and bundles it as the static library <target>.
function(quorvel_web_assets_library target dist)
  set(source ${CMAKE_BINARY_DIR}/generated/${target}/web_assets.c)
  add_custom_command(
    OUTPUT ${source}
    COMMAND flock ${QUORVEL_WEB_DIR}/.build.lock ${CMAKE_COMMAND} -E env QUORVEL_WEB_OUT=${dist}
            ${ARGN} ${NPM_EXECUTABLE} run --silent build
    COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${QUORVEL_WEB_DIR} -DDIST=${dist}
            -DOUT_DIR=${CMAKE_BINARY_DIR}/generated/${target}
            -DGLIB_COMPILE_RESOURCES=${GLIB_COMPILE_RESOURCES} -P ${CMAKE_SOURCE_DIR}/cmake/bundle_assets.cmake
    WORKING_DIRECTORY ${QUORVEL_WEB_DIR}
    DEPENDS ${QUORVEL_WEB_INPUTS} ${CMAKE_SOURCE_DIR}/cmake/bundle_assets.cmake
    COMMENT "Building the web interface into web/${dist} and bundling it"
    VERBATIM)
  # The generated file is compiled through the wrapper, which adds where its image lies.
  set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY TRUE)
  add_library(${target} STATIC ${CMAKE_SOURCE_DIR}/src/framework/assets_image.c ${source})
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated/${target})
  target_link_libraries(${target} PRIVATE PkgConfig::GIO)
endfunction()

# The normal build never sees the stand-in's origin, even when the variable is set around it.
quorvel_web_assets_library(quorvel_assets dist --unset=QUORVEL_LOCAL_ORIGIN)
