# Cross toolchain for 64-bit Windows with MinGW-w64 (Debian's g++-mingw-w64-x86-64 packages).
# Either thread model works: the bridge uses only std::atomic and thread_local.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(VX_MINGW_TRIPLET x86_64-w64-mingw32 CACHE STRING "Target triplet of the MinGW-w64 tools")
find_program(CMAKE_CXX_COMPILER NAMES ${VX_MINGW_TRIPLET}-g++-win32 ${VX_MINGW_TRIPLET}-g++-posix ${VX_MINGW_TRIPLET}-g++)
find_program(CMAKE_RC_COMPILER NAMES ${VX_MINGW_TRIPLET}-windres)
find_program(CMAKE_DLLTOOL NAMES ${VX_MINGW_TRIPLET}-dlltool)
# Strips the bridge DLL and keeps its debug information beside it.
find_program(CMAKE_OBJCOPY NAMES ${VX_MINGW_TRIPLET}-objcopy)

set(CMAKE_FIND_ROOT_PATH /usr/${VX_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
