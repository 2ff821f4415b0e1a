find_package(GTest REQUIRED)
include(GoogleTest)

# Tests never touch the real home folder: user defaults, documents and the
# platform's own stores all go under the build tree.
set(WEATHER_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")
file(MAKE_DIRECTORY "${WEATHER_TEST_HOME}")

# weather_add_test(<name> SOURCES <files...> LIBS <targets...> [ENVIRONMENT <VAR=value...>])
function(weather_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  list(JOIN ARG_ENVIRONMENT ";" extra_environment)
  if(extra_environment)
    set(extra_environment ";${extra_environment}")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main
                                        test_support)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      TIMEOUT 120
      ENVIRONMENT "HOME=${WEATHER_TEST_HOME};XDG_CONFIG_HOME=${WEATHER_TEST_HOME}/config;XDG_DATA_HOME=${WEATHER_TEST_HOME}/data;XDG_DOCUMENTS_DIR=${WEATHER_TEST_HOME}/Documents${extra_environment}")
endfunction()
