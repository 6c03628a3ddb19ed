# One static library per layer folder, sub-folders included. Sources are globbed so a new file
# in a folder joins its layer without touching the build files.
function(plandor_layer name folder)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE plandor_warnings)
endfunction()

# One GoogleTest executable per test folder, run with a shuffled order (the seed is printed).
function(plandor_gtest name folder)
  file(GLOB _sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock plandor_warnings)
  target_compile_definitions(${name} PRIVATE PLANDOR_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                             PLANDOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name} --gtest_shuffle --gtest_brief=1)
endfunction()
