find_package(GTest REQUIRED)
include(GoogleTest)

# Tests never touch the real home folder: user defaults, documents and the
# platform's own stores all go under the build tree.
set(WEATHER_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")
file(MAKE_DIRECTORY "${WEATHER_TEST_HOME}")

# The test programs that run threads of their own; the tsan preset builds
# only these and runs only the tests labelled "threaded".
add_custom_target(threaded_tests)

# weather_add_test(<name> [THREADED] SOURCES <files...> LIBS <targets...>)
function(weather_add_test name)
  cmake_parse_arguments(ARG "THREADED" "" "SOURCES;LIBS" ${ARGN})
  set(labels unthreaded)
  if(ARG_THREADED)
    set(labels threaded)
    add_dependencies(threaded_tests ${name})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main
                                        test_support)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      TIMEOUT 120
      LABELS "${labels}"
      ENVIRONMENT "HOME=${WEATHER_TEST_HOME};XDG_CONFIG_HOME=${WEATHER_TEST_HOME}/config;XDG_DATA_HOME=${WEATHER_TEST_HOME}/data;XDG_DOCUMENTS_DIR=${WEATHER_TEST_HOME}/Documents")
endfunction()
