# vazod_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS x] [PREFIX p.])
# PREFIX goes in front of every CTest name (e.g. "dbe." so `ctest -R dbe` selects them).
# One executable per concern; every TEST in it becomes a CTest case.
function(vazod_add_test name)
  cmake_parse_arguments(T "" "PREFIX" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Every test connection is a stand-in's: the image gets the stand-in's connection
  # profile (its objects beside a statically linked engine, else the library).
  if(vazod_dbe_static IN_LIST T_LIBS)
    target_link_libraries(${name} PRIVATE vazod_standin_profile)
  else()
    target_link_libraries(${name} PRIVATE vazod_standin)
  endif()
  if(NOT T_LABELS)
    set(T_LABELS ${name})
  endif()
  # Every test runs offscreen and knows where the binaries and sources are. The
  # variables travel on the command line (env VAR=...): a list in ENVIRONMENT would
  # be split apart by test discovery.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "/usr/bin/env;QT_QPA_PLATFORM=offscreen;VAZOD_BIN_DIR=${CMAKE_BINARY_DIR}/bin;VAZOD_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${T_PREFIX}"
    PROPERTIES LABELS "${T_LABELS}")
endfunction()
