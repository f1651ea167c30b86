# Given as CMAKE_PROJECT_INCLUDE by run.sh while the top-level CMakeLists.txt does not
# add bench/ itself: reads bench/CMakeLists.txt once the whole top-level file has
# been read, so the libraries it links exist.
function(korvel_add_bench_if_missing)
  if(NOT TARGET korvel-preview-bench)
    include(${CMAKE_SOURCE_DIR}/bench/CMakeLists.txt)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL korvel_add_bench_if_missing)
