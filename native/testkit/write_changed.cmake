# vx_write_changed(<file> <text>): writes the text into the file only when it differs from what
# the file holds, so that a generated source that did not change rebuilds nothing.
function(vx_write_changed file text)
  set(old "")
  if(EXISTS "${file}")
    file(READ "${file}" old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE "${file}" "${text}")
  endif()
endfunction()
