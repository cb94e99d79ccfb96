# The Windows x64 build: the bridge links an import library made from the teskvx64.def that
# runtime_def.cmake writes (VX_RUNTIME_DEF), so it imports every runtime operation by ordinal, and
# no C++ runtime DLL travels with it.
set(VX_RUNTIME_IMPLIB_NAME "${CMAKE_STATIC_LIBRARY_PREFIX}teskvx64-ordinals${CMAKE_STATIC_LIBRARY_SUFFIX}")
set(VX_RUNTIME_IMPLIB "${CMAKE_BINARY_DIR}/implib/${VX_RUNTIME_IMPLIB_NAME}")

if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
  message(FATAL_ERROR "The Windows build targets 64-bit Windows only")
endif()

# The JVM loads varnixjni.dll for System.loadLibrary("varnixjni"): no "lib" prefix.
set(CMAKE_SHARED_LIBRARY_PREFIX "")

if(MSVC)
  # The static C runtime (/MT): no vcruntime or ucrtbase redistributable beside the DLLs.
  set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  # The standard preprocessor: the operation list's expansions forward __VA_ARGS__.
  add_compile_options(/Zc:preprocessor)
  set(VX_IMPLIB_COMMAND "${CMAKE_AR}" /nologo /machine:x64 "/def:${VX_RUNTIME_DEF}" "/out:${VX_RUNTIME_IMPLIB}")
else()
  # libstdc++, libgcc and (with the posix thread model) winpthread go into each DLL; no link
  # time in the PE header, so that the same sources give the same DLL.
  add_link_options(-static -Wl,--no-insert-timestamp)
  if(NOT CMAKE_DLLTOOL)
    get_filename_component(_vx_tool_dir "${CMAKE_CXX_COMPILER}" DIRECTORY)
    find_program(CMAKE_DLLTOOL NAMES x86_64-w64-mingw32-dlltool dlltool HINTS "${_vx_tool_dir}")
  endif()
  if(NOT CMAKE_DLLTOOL)
    message(FATAL_ERROR "dlltool is needed to make the runtime's import library")
  endif()
  # Run in the import library's folder with a name of its own: dlltool makes its symbol names
  # (_head_<output name>) from the output's path, which must not carry the build folder.
  set(VX_IMPLIB_COMMAND "${CMAKE_DLLTOOL}" --machine i386:x86-64 --input-def "${VX_RUNTIME_DEF}"
      --dllname TESKVX64.dll --output-lib "${VX_RUNTIME_IMPLIB_NAME}" --temp-prefix teskvx64)
endif()

file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/implib")
add_custom_command(
  OUTPUT "${VX_RUNTIME_IMPLIB}"
  COMMAND ${VX_IMPLIB_COMMAND}
  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/implib"
  DEPENDS "${VX_RUNTIME_DEF}"
  COMMENT "Import library of TESKVX64.dll, by ordinal"
  VERBATIM)
add_custom_target(vxruntime_implib DEPENDS "${VX_RUNTIME_IMPLIB}")

# What the frame links on Windows in place of the stand-in: the runtime's operations by ordinal.
add_library(vxruntime INTERFACE)
target_link_libraries(vxruntime INTERFACE "${VX_RUNTIME_IMPLIB}")
add_dependencies(vxruntime vxruntime_implib)

# The stand-in becomes TESKVX64.dll with the operations at their ordinals; the vxstandin_*
# controls keep their names for the test-support library.
function(vx_win64_standin target)
  target_sources(${target} PRIVATE "${VX_RUNTIME_DEF}")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME TESKVX64)
endfunction()
