# Warnings on for our own targets; third-party headers come in as system includes.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(VAZOD_WERROR)
  add_compile_options(-Werror)
endif()
