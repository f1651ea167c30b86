# Two precompiled headers shared by every target: the standard library and nlohmann/json, which
# nearly every source reads, and the same with GoogleTest for the test programs. Parsed once per
# build rather than once per source, they were a third of each compile. A header goes in only
# when most sources of its kind read it: a precompiled header that a source does not need still
# costs that source its load.
#   korvel_use_precompiled_headers(<target> lib|tests)   (a tests target also gets the test code options)
# A test's own code is compiled without optimisation: what it checks is the libraries, which keep
# the build's optimisation, and optimising the tests' many small functions and their GoogleTest
# and JSON expansions took over half of the build's compile time. Its debugging data is line
# tables only, enough for a failure's backtrace: the full data of those expansions cost an eighth
# of the build.
function(korvel_test_code_options target)
  target_compile_options(${target} PRIVATE -O0 -g1)
endfunction()

set(korvel_pch_common
  <algorithm> <chrono> <cstdint> <cstdlib> <expected> <filesystem> <fstream> <functional>
  <iostream> <map> <memory> <mutex> <optional> <string> <string_view> <thread> <utility>
  <vector> <nlohmann/json.hpp>)

set(korvel_pch_anchor ${PROJECT_BINARY_DIR}/generated/pch_anchor.cpp)
file(WRITE ${korvel_pch_anchor} "// Compiles the shared precompiled headers.\n")

add_library(korvel_pch_lib OBJECT ${korvel_pch_anchor})
target_link_libraries(korvel_pch_lib PRIVATE nlohmann_json::nlohmann_json Threads::Threads)
target_precompile_headers(korvel_pch_lib PRIVATE ${korvel_pch_common})

# No definition of a program's own goes into a carrier: a header made with a macro that a
# source lacks is not used for it.
add_library(korvel_pch_tests OBJECT ${korvel_pch_anchor})
target_link_libraries(korvel_pch_tests PRIVATE nlohmann_json::nlohmann_json Threads::Threads GTest::gtest)
target_precompile_headers(korvel_pch_tests PRIVATE ${korvel_pch_common} <gtest/gtest.h>)
korvel_test_code_options(korvel_pch_tests)

function(korvel_use_precompiled_headers target kind)
  target_precompile_headers(${target} REUSE_FROM korvel_pch_${kind})
  if(kind STREQUAL "tests")
    korvel_test_code_options(${target})
  endif()
  # A header that does not fit a source's flags is left unused: say so rather than pay quietly.
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()
