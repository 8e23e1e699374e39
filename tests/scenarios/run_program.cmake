# Runs the program with arguments and checks its exit status and one line of its output:
#   cmake -DKELVARO=... -DARGS="a;b" -DWANT_STATUS=N -DWANT_OUTPUT=TEXT -P run_program.cmake
# TEXT must appear in standard output or standard error.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${KELVARO} ${ARGS} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status STREQUAL WANT_STATUS)
  message(FATAL_ERROR "kelvaro ${ARGS}: exit status ${status}, expected ${WANT_STATUS}\n${out}${err}")
endif()
string(FIND "${out}${err}" "${WANT_OUTPUT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "kelvaro ${ARGS}: output lacks: ${WANT_OUTPUT}\n${out}${err}")
endif()
