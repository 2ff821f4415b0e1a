# The warnings every target of ours is built with, carried by one interface
# target. -Werror only with WEATHER_WERROR (the CI presets): a new compiler's
# new warning must not stop a user's build.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-Wsuggest-override WEATHER_HAS_SUGGEST_OVERRIDE)

add_library(weather_warnings INTERFACE)
target_compile_options(weather_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wimplicit-fallthrough -Wformat=2
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor -Woverloaded-virtual>
  $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<BOOL:${WEATHER_HAS_SUGGEST_OVERRIDE}>>:-Wsuggest-override>
  $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:Clang>>:-Winconsistent-missing-override>
  $<$<BOOL:${WEATHER_WERROR}>:-Werror>)

# A unity build (the CI presets) includes each source into a generated one, so
# GCC takes a source's own types for a header's and warns that they use its
# anonymous namespace; in a source of its own that is the normal case.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(weather_warnings INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

# Every target made from here on (ours: src, tools, tests, bench, fuzz) links
# it; third-party headers come through imported targets, which are included as
# system headers and so stay quiet.
link_libraries(weather_warnings)
