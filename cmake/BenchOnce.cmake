# Runs one benchmark program once: one repetition of every benchmark, the least
# time each. Fails when the program fails, runs no benchmark, or a benchmark
# reports an error or ran no iteration, so a benchmark that no longer works
# fails the test run. Its figures are left in OUT (JSON) for the notes; an
# earlier run's are removed first, so a program that writes none fails. It
# runs in a folder of its own, removed after, so the files it makes where it
# starts (the station's work database) stay out of the build.
# FILTER, when given, is the benchmark filter (a leading "-" leaves out what
# matches): the sizes that only the figures need.
# cmake -DBENCH=<program> -DOUT=<json> [-DFILTER=<filter>] -P BenchOnce.cmake
file(REMOVE ${OUT})
set(_filter "")
if(FILTER)
  set(_filter "--benchmark_filter=${FILTER}")
endif()
get_filename_component(_name ${OUT} NAME_WE)
string(RANDOM LENGTH 8 _tag)
set(_work ${CMAKE_CURRENT_BINARY_DIR}/${_name}.work-${_tag})
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(_work $ENV{TMPDIR}/clinora-${_name}-${_tag})
elseif(IS_DIRECTORY /tmp)
  set(_work /tmp/clinora-${_name}-${_tag})
endif()
file(MAKE_DIRECTORY ${_work})
execute_process(COMMAND ${BENCH} --benchmark_min_time=0 ${_filter} --benchmark_out=${OUT} --benchmark_out_format=json
                WORKING_DIRECTORY ${_work} RESULT_VARIABLE rc)
file(REMOVE_RECURSE ${_work})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BENCH} ended with ${rc}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "${BENCH} wrote no figures (${OUT})")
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
