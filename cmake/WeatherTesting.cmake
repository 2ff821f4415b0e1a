find_package(GTest REQUIRED)
include(GoogleTest)

# Tests never touch the real home folder: user defaults, documents and the
# platform's own stores all go under the build tree.
set(WEATHER_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")
file(MAKE_DIRECTORY "${WEATHER_TEST_HOME}")

# The test programs that run threads of their own; the tsan preset builds
# only these and runs only the tests labelled "threaded".
add_custom_target(threaded_tests)

# weather_add_test(<name> [THREADED] SOURCES <files...> LIBS <targets...>
#                  [ENVIRONMENT <VAR=value...>])
function(weather_add_test name)
  cmake_parse_arguments(ARG "THREADED" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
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
    TEST_LIST ${name}_TESTS
    PROPERTIES
      TIMEOUT 120
      LABELS "${labels}")
  # The environment goes on through a script of its own that ctest reads after
  # the discovered tests: given among the discovery's PROPERTIES, the list
  # would be split into separate properties on the way.
  set(environment
    "HOME=${WEATHER_TEST_HOME}"
    "XDG_CONFIG_HOME=${WEATHER_TEST_HOME}/config"
    "XDG_DATA_HOME=${WEATHER_TEST_HOME}/data"
    "XDG_DOCUMENTS_DIR=${WEATHER_TEST_HOME}/Documents"
    ${ARG_ENVIRONMENT})
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE "${script}"
    "foreach(test IN LISTS ${name}_TESTS)\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES ENVIRONMENT [==[${environment}]==])\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
  # The whole program once more in one process, in an order of its own, so that
  # a test that leaves process-wide state behind shows up (the seed is printed).
  add_test(NAME ${name}.shuffled COMMAND ${name} --gtest_shuffle)
  set_tests_properties(${name}.shuffled PROPERTIES
    TIMEOUT 600
    LABELS "${labels}"
    ENVIRONMENT "${environment}")
endfunction()
