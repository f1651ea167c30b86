# Installs the build into PREFIX and fails when an installed program still carries
# debugging sections, or lost the link to its separate debugging file.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DREADELF=... -P CheckStrippedInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
foreach(program korvel)
  set(installed "${PREFIX}/bin/${program}")
  if(NOT EXISTS "${installed}")
    message(FATAL_ERROR "${program} was not installed")
  endif()
  execute_process(COMMAND "${READELF}" --section-headers --wide "${installed}"
    OUTPUT_VARIABLE sections COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "\\.debug_[a-z_]+" debug_sections "${sections}")
  if(debug_sections)
    message(FATAL_ERROR "${program} was installed with ${debug_sections}")
  endif()
  if(NOT sections MATCHES "\\.gnu_debuglink")
    message(FATAL_ERROR "${program} has no link to its debugging file")
  endif()
  if(NOT EXISTS "${PREFIX}/bin/.debug/${program}.debug")
    message(FATAL_ERROR "${program}'s debugging file was not installed")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
