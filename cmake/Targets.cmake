# kelvaro_library(<target> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# One static library per module; includes are rooted at the repository root
# ("engine/core/scene.h").
function(kelvaro_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS} kelvaro_warnings)
endfunction()

# kelvaro_unit_test(<target> SOURCES ... [DEPS ...] [ENVIRONMENT VAR=value ...])
# One GoogleTest executable per module, its cases registered with ctest (with the
# given environment, if any).
function(kelvaro_unit_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main kelvaro_warnings)
  set(properties TIMEOUT 300)
  if(ARG_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 PROPERTIES ${properties})
endfunction()

# kelvaro_benchmark(<target> SOURCES ... [DEPS ...])
# A Google Benchmark program; run it by hand or from scripts, never from ctest.
function(kelvaro_benchmark target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark kelvaro_warnings)
endfunction()
