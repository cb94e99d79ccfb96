# Writes testkit_records.inc into VX_TESTKIT_GENERATED: an include of every record family header
# and the list VX_TESTKIT_RECORDS(R), R(<struct>, "<Java class>") for each record the headers
# declare with VX_DECLARE_RECORD. The test kit finds a value class's record type through it, so
# that a new record reaches the test kit without a second list. Included by CMakeLists.txt.
include("${CMAKE_CURRENT_LIST_DIR}/write_changed.cmake")
file(GLOB vx_record_headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/records/*.h")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vx_record_headers})
set(vx_includes "")
set(vx_rows "")
foreach(header IN LISTS vx_record_headers)
  get_filename_component(vx_name "${header}" NAME)
  string(APPEND vx_includes "#include \"records/${vx_name}\"\n")
  file(STRINGS "${header}" vx_declarations REGEX "^VX_DECLARE_RECORD\\(")
  foreach(declaration IN LISTS vx_declarations)
    if(NOT declaration MATCHES "^VX_DECLARE_RECORD\\(([A-Za-z0-9_]+), (\"[^\"]+\")\\);")
      message(FATAL_ERROR "${header}: a record declaration the test kit cannot read: ${declaration}")
    endif()
    string(APPEND vx_rows "    R(${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}) \\\n")
  endforeach()
endforeach()
set(VX_TESTKIT_GENERATED "${CMAKE_BINARY_DIR}/generated")
set(vx_text "// Written by native/testkit/records_table.cmake from the VX_DECLARE_RECORD lines of records/*.h.
${vx_includes}
#define VX_TESTKIT_RECORDS(R) \\
${vx_rows}    /* the end of the list */
")
vx_write_changed("${VX_TESTKIT_GENERATED}/testkit_records.inc" "${vx_text}")
