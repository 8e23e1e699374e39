# libFuzzer builds of the fuzz targets (tests/fuzz) when asked; clang only. The whole tree is
# built with the fuzzer's coverage and with AddressSanitizer and UndefinedBehaviorSanitizer,
# so what the fuzzer finds anywhere below a parser shows.
if(KELVARO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KELVARO_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
