# Warnings every target of ours builds with; the build stays clean of them.
add_library(kelvaro_warnings INTERFACE)
target_compile_options(kelvaro_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wconversion -Wsign-conversion
  -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
