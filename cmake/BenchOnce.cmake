# Runs one benchmark program once: one repetition of every benchmark, the least
# time each. Fails when the program fails, runs no benchmark, or a benchmark
# reports an error or ran no iteration, so a benchmark that no longer works
# fails the test run. Its figures are left in OUT (JSON) for the notes.
# cmake -DBENCH=<program> -DOUT=<json> -P BenchOnce.cmake
execute_process(COMMAND ${BENCH} --benchmark_min_time=0 --benchmark_out=${OUT} --benchmark_out_format=json
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BENCH} ended with ${rc}")
endif()
file(READ ${OUT} json)
string(JSON n ERROR_VARIABLE bad LENGTH "${json}" benchmarks)
if(bad OR n EQUAL 0)
  message(FATAL_ERROR "${BENCH} ran no benchmark")
endif()
math(EXPR last "${n} - 1")
set(ran 0)
foreach(i RANGE ${last})
  string(JSON name GET "${json}" benchmarks ${i} name)
  string(JSON failed ERROR_VARIABLE none GET "${json}" benchmarks ${i} error_occurred)
  if(NOT none AND failed)
    string(JSON why ERROR_VARIABLE none GET "${json}" benchmarks ${i} error_message)
    message(FATAL_ERROR "${name}: ${why}")
  endif()
  string(JSON type GET "${json}" benchmarks ${i} run_type)
  if(type STREQUAL "iteration")
    string(JSON iterations GET "${json}" benchmarks ${i} iterations)
    if(iterations LESS 1)
      message(FATAL_ERROR "${name} ran no iteration")
    endif()
    math(EXPR ran "${ran} + 1")
  endif()
endforeach()
message(STATUS "${ran} benchmarks ran once")
