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
# Its temporary folder is one of its own too, which it must leave empty: a
# file of a fixed name there is shared by every run at once (two clones, a
# developer's run beside CI's).
set(_tmp ${_work}/tmp)
file(MAKE_DIRECTORY ${_tmp})
set(_env TMPDIR=${_tmp})
if(NOT DEFINED ENV{XDG_RUNTIME_DIR})
  # Else Qt makes its runtime folder in the temporary one.
  file(MAKE_DIRECTORY ${_work}/runtime)
  file(CHMOD ${_work}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  list(APPEND _env XDG_RUNTIME_DIR=${_work}/runtime)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${_env}
                ${BENCH} --benchmark_min_time=0 ${_filter} --benchmark_out=${OUT} --benchmark_out_format=json
                WORKING_DIRECTORY ${_work} RESULT_VARIABLE rc)
file(GLOB _left RELATIVE ${_tmp} ${_tmp}/*)
file(REMOVE_RECURSE ${_work})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BENCH} ended with ${rc}")
endif()
if(_left)
  message(FATAL_ERROR "${BENCH} left in its temporary folder: ${_left}")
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
