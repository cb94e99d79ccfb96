# Writes the runtime's module-definition file, ${VX_RUNTIME_DEF}, from the operation list: each
# line "OP(name, ordinal, ..." of frame/operations.h becomes "name @ordinal NONAME". The Windows
# build makes its import library from the file and gives it to the stand-in DLL; every build
# writes it, so that RuntimeDefTest can check it against the list and the stand-in.
set(VX_OPERATION_LIST "${CMAKE_CURRENT_SOURCE_DIR}/frame/operations.h")
set(VX_RUNTIME_DEF "${CMAKE_BINARY_DIR}/teskvx64.def")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VX_OPERATION_LIST}")

# Matched in the whole text: a list of the lines would keep each line's closing backslash, which
# escapes CMake's list separator.
file(READ "${VX_OPERATION_LIST}" _vx_list_text)
string(REGEX MATCHALL "\n[ \t]*OP\\([^,\n]*,[^,\n]*," _vx_operations "${_vx_list_text}")
set(VX_RUNTIME_DEF_EXPORTS "")
foreach(_vx_operation IN LISTS _vx_operations)
  if(NOT _vx_operation MATCHES "OP\\(([A-Za-z_][A-Za-z0-9_]*), ([0-9]+),$")
    message(FATAL_ERROR "${VX_OPERATION_LIST}: not an operation line:${_vx_operation}")
  endif()
  string(APPEND VX_RUNTIME_DEF_EXPORTS "    ${CMAKE_MATCH_1} @${CMAKE_MATCH_2} NONAME\n")
endforeach()
if(NOT VX_RUNTIME_DEF_EXPORTS)
  message(FATAL_ERROR "${VX_OPERATION_LIST} lists no operation")
endif()
configure_file("${CMAKE_CURRENT_LIST_DIR}/teskvx64.def.in" "${VX_RUNTIME_DEF}" @ONLY NEWLINE_STYLE LF)
