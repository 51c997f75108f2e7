# Fuzz targets (libFuzzer), built only with -DTINYZOO_FUZZ=ON and clang; tools/fuzz.sh configures
# its own build folder this way. Every layer is then compiled with coverage for the fuzzer and the
# address and undefined-behaviour checks, so the normal build is untouched.
option(TINYZOO_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)
if(NOT TINYZOO_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "TINYZOO_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()

set(TINYZOO_FUZZ_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
foreach(layer ${TINYZOO_LAYERS})
  target_compile_options(${layer} PRIVATE -fsanitize=fuzzer-no-link ${TINYZOO_FUZZ_SANITIZE})
endforeach()
# The program and the tests still link when someone builds everything in this folder.
foreach(exe tinyzoo tinyzoo_tests)
  if(TARGET ${exe})
    target_compile_options(${exe} PRIVATE ${TINYZOO_FUZZ_SANITIZE})
    target_link_options(${exe} PRIVATE ${TINYZOO_FUZZ_SANITIZE})
  endif()
endforeach()

# fuzz/<name>_fuzz.cpp becomes the executable fuzz_<name>; each links the layers it needs.
set(TINYZOO_FUZZ_TARGETS)
file(GLOB fuzz_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp")
foreach(src ${fuzz_srcs})
  get_filename_component(fname ${src} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" fname ${fname})
  add_executable(fuzz_${fname} ${src})
  target_compile_options(fuzz_${fname} PRIVATE -Wall -Wextra -fsanitize=fuzzer ${TINYZOO_FUZZ_SANITIZE})
  target_link_options(fuzz_${fname} PRIVATE -fsanitize=fuzzer ${TINYZOO_FUZZ_SANITIZE})
  target_link_libraries(fuzz_${fname} PRIVATE tz_core tz_services tz_engine)
  list(APPEND TINYZOO_FUZZ_TARGETS fuzz_${fname})
endforeach()
add_custom_target(fuzz_all DEPENDS ${TINYZOO_FUZZ_TARGETS})
