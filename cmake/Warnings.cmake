# Warnings on for our own targets; third-party headers come in as system includes.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(VAZOD_WERROR)
  add_compile_options(-Werror)
endif()
# GCC's flow analysis under the sanitizers reports uninitialised members inside
# std::variant that the normal build does not; those reports are false.
if(VAZOD_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-maybe-uninitialized)
endif()
