# Fails when the binary FILE needs, directly or through another library, a shared
# library whose name matches PATTERN (as the dynamic loader resolves it: ldd).
#   cmake -DFILE=path -DPATTERN=regex -P ForbidDependency.cmake
execute_process(COMMAND ldd ${FILE} OUTPUT_VARIABLE needed RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd ${FILE} failed")
endif()
string(REGEX MATCHALL "[^\n]*(${PATTERN})[^\n]*" found "${needed}")
if(found)
  message(FATAL_ERROR "${FILE} needs what it must not:\n${found}")
endif()
message(STATUS "${FILE}: nothing matching ${PATTERN}")
