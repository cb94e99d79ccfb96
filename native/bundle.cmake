# Lays out the native libraries that a jar carries, under its classes folder OUT:
#   BUNDLE=bridge:   com/tesk/vx/native/              the bridge (varnix-jni)
#   BUNDLE=testkit:  com/tesk/vx/testsupport/native/  the stand-in runtime and the test kit's JNI
#                                                     library (varnix-jni-testkit)
# with one folder per platform and natives.sha256, the SHA-256 of every file in the form
# sha256sum writes ("<hex>  <platform>/<file>"), which the loader checks before it loads a file.
#   cmake -DBUNDLE=<bridge|testkit> -DOUT=<classes> -DNATIVE_LIB=<lib folder> [-DWIN64_LIB=<lib folder>] -P bundle.cmake
# NATIVE_LIB is the build for this machine (Linux or Windows), WIN64_LIB the Windows cross build,
# if any. Each bundle is laid out afresh, so a library of an earlier build never stays behind.
cmake_minimum_required(VERSION 3.16)

if(NOT OUT OR NOT NATIVE_LIB OR NOT BUNDLE MATCHES "^(bridge|testkit)$")
  message(FATAL_ERROR "usage: cmake -DBUNDLE=<bridge|testkit> -DOUT=<classes> -DNATIVE_LIB=<dir> [-DWIN64_LIB=<dir>] -P bundle.cmake")
endif()
if(CMAKE_HOST_WIN32)
  set(windows_lib "${NATIVE_LIB}")
else()
  set(linux_lib "${NATIVE_LIB}")
  set(windows_lib "${WIN64_LIB}")
endif()

# bundle(<folder under OUT> <linux files> <windows files>), file lists separated by commas.
function(bundle folder linux_files windows_files)
  set(dir "${OUT}/${folder}")
  file(REMOVE_RECURSE "${dir}")
  set(sums "")
  set(platforms "")
  if(linux_lib)
    list(APPEND platforms "linux-x86_64=${linux_lib}=${linux_files}")
  endif()
  if(windows_lib)
    list(APPEND platforms "windows-x86_64=${windows_lib}=${windows_files}")
  endif()
  foreach(entry IN LISTS platforms)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 platform)
    list(GET parts 1 lib)
    list(GET parts 2 files)
    string(REPLACE "," ";" files "${files}")
    foreach(name IN LISTS files)
      if(NOT EXISTS "${lib}/${name}")
        message(FATAL_ERROR "${lib}/${name} was not built")
      endif()
      file(COPY "${lib}/${name}" DESTINATION "${dir}/${platform}")
      file(SHA256 "${dir}/${platform}/${name}" sum)
      string(APPEND sums "${sum}  ${platform}/${name}\n")
    endforeach()
  endforeach()
  file(WRITE "${dir}/natives.sha256" "${sums}")
  # The natives-only zip: the same folders and list at its root, for an application that loads
  # the libraries through a binding of its own. Stamped with a fixed time, so that the same
  # libraries give the same zip.
  if(ZIP)
    file(GLOB_RECURSE entries RELATIVE "${dir}" "${dir}/*")
    list(SORT entries)
    file(REMOVE "${ZIP}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "--mtime=1980-01-01 00:00:00 UTC" ${entries}
      WORKING_DIRECTORY "${dir}" RESULT_VARIABLE zipped)
    if(NOT zipped EQUAL 0)
      message(FATAL_ERROR "could not write ${ZIP}")
    endif()
  endif()
endfunction()

if(BUNDLE STREQUAL "bridge")
  bundle(com/tesk/vx/native "libvarnixjni.so" "varnixjni.dll")
  # What the bridge serves, for the check of a caller's binding (com.tesk.vx.check), written by
  # the build for this machine from the bridge's own tables.
  file(REMOVE "${OUT}/com/tesk/vx/check/bridge-tables.txt")
  if(EXISTS "${NATIVE_LIB}/bridge-tables.txt")
    file(COPY "${NATIVE_LIB}/bridge-tables.txt" DESTINATION "${OUT}/com/tesk/vx/check")
  endif()
else()
  bundle(com/tesk/vx/testsupport/native "libteskvx64.so,libvarnixtestkit.so" "TESKVX64.dll,varnixtestkit.dll")
endif()
