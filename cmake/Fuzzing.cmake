# BRINEFALL_FUZZ builds everything with libFuzzer's coverage instrumentation and the address
# and undefined-behaviour sanitizers, and adds the fuzzers (fuzz/). It needs clang.
option(BRINEFALL_FUZZ "Build the libFuzzer harnesses (clang)" OFF)
if(BRINEFALL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BRINEFALL_FUZZ needs clang: -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# Instrumented static copies of libplist and libpng (fuzz/build-instrumented-libs.sh), found
# before the system's, so that long runs see coverage inside them.
set(BRINEFALL_FUZZ_LIBS "" CACHE PATH "Prefix of the instrumented libplist and libpng")
if(BRINEFALL_FUZZ AND BRINEFALL_FUZZ_LIBS)
  set(ENV{PKG_CONFIG_PATH} "${BRINEFALL_FUZZ_LIBS}/lib/pkgconfig:$ENV{PKG_CONFIG_PATH}")
endif()
