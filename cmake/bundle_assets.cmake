# Writes the GResource description of web/${DIST} (default dist) and compiles it to C.
if(NOT DIST)
  set(DIST dist)
endif()
file(GLOB_RECURSE files RELATIVE ${WEB_DIR}/${DIST} ${WEB_DIR}/${DIST}/*)
list(SORT files)
set(xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n")
string(APPEND xml "  <gresource prefix=\"/app/quorvel/web\">\n")
foreach(f IN LISTS files)
  string(REPLACE "&" "&amp;" esc "${f}")
  string(APPEND xml "    <file compressed=\"true\" alias=\"dist/${esc}\">${DIST}/${esc}</file>\n")
endforeach()
string(APPEND xml "  </gresource>\n")
string(APPEND xml "  <gresource prefix=\"/app/quorvel/meta\">\n")
string(APPEND xml "    <file alias=\"csp-hashes.json\">${DIST}-meta/csp-hashes.json</file>\n")
string(APPEND xml "  </gresource>\n</gresources>\n")
file(MAKE_DIRECTORY ${OUT_DIR})
file(WRITE ${OUT_DIR}/web_assets.gresource.xml.new "${xml}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different
  ${OUT_DIR}/web_assets.gresource.xml.new ${OUT_DIR}/web_assets.gresource.xml)
execute_process(
  COMMAND ${GLIB_COMPILE_RESOURCES} --sourcedir=${WEB_DIR} --generate-source
          --c-name quorvel_web --target=${OUT_DIR}/web_assets.c ${OUT_DIR}/web_assets.gresource.xml
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "glib-compile-resources failed (${rc})")
endif()
