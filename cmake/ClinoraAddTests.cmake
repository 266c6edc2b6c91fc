# Run by ctest before it runs anything (from a test program's include file):
# lists the program's test cases and writes one CTest test per test suite,
# a long suite split in parts. Each test then starts the program once for
# many cases: a process per case cost more than the cases themselves.
#
# In: CLINORA_EXE, CLINORA_OUT, CLINORA_PREFIX, CLINORA_STEM, CLINORA_WORKDIR,
#     CLINORA_ENV (;-list), CLINORA_FIXTURES, CLINORA_PART (cases per test),
#     CLINORA_SHUFFLED (;-list of suites whose cases CI runs in a shuffled order).

execute_process(
  COMMAND "${CLINORA_EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${CLINORA_WORKDIR}"
  OUTPUT_VARIABLE _list
  RESULT_VARIABLE _rc
  TIMEOUT 60)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${CLINORA_EXE} --gtest_list_tests failed (${_rc}):\n${_list}")
endif()

# Suites in the program's order, each with its cases.
set(_suites "")
string(REPLACE ";" "\\;" _list "${_list}")
string(REPLACE "\n" ";" _lines "${_list}")
foreach(_line IN LISTS _lines)
  string(REGEX REPLACE " +#.*$" "" _line "${_line}")
  if(_line MATCHES "^([^ ].*)\\.$")
    set(_suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${_suite}" _key)
    list(APPEND _suites "${_suite}")
    set(_cases_${_key} "")
  elseif(_line MATCHES "^  ([^ ]+)$" AND DEFINED _suite)
    set(_case "${CMAKE_MATCH_1}")
    if(NOT _case MATCHES "^DISABLED_" AND NOT _suite MATCHES "^DISABLED_")
      list(APPEND _cases_${_key} "${_case}")
    endif()
  endif()
endforeach()

set(_script [==[set(_clinora_strict FALSE)
foreach(_v CI CLINORA_TEST_STRICT)
  if(NOT "$ENV{${_v}}" STREQUAL "" AND NOT "$ENV{${_v}}" STREQUAL "false" AND NOT "$ENV{${_v}}" STREQUAL "0")
    set(_clinora_strict TRUE)
  endif()
endforeach()
]==])
set(_names "")
foreach(_suite IN LISTS _suites)
  string(MAKE_C_IDENTIFIER "${_suite}" _key)
  list(LENGTH _cases_${_key} _n)
  if(_n EQUAL 0)
    continue()
  endif()
  set(_base "${CLINORA_PREFIX}${CLINORA_STEM}:${_suite}")
  if(_n LESS_EQUAL CLINORA_PART)
    set(_parts 1)
  else()
    math(EXPR _parts "(${_n} + ${CLINORA_PART} - 1) / ${CLINORA_PART}")
  endif()
  math(EXPR _last "${_parts} - 1")
  foreach(_p RANGE ${_last})
    if(_parts EQUAL 1)
      set(_name "${_base}")
      set(_filter "${_suite}.*")
    else()
      math(EXPR _k "${_p} + 1")
      set(_name "${_base}:${_k}")
      # Cases dealt in turn, so slow neighbours fall in different parts.
      set(_filter "")
      set(_i 0)
      foreach(_case IN LISTS _cases_${_key})
        math(EXPR _m "${_i} % ${_parts}")
        if(_m EQUAL _p)
          list(APPEND _filter "${_suite}.${_case}")
        endif()
        math(EXPR _i "${_i} + 1")
      endforeach()
      list(JOIN _filter ":" _filter)
    endif()
    string(APPEND _script "add_test([==[${_name}]==] [==[${CLINORA_EXE}]==] [==[--gtest_filter=${_filter}]==] --gtest_brief=1)\n")
    string(APPEND _script "set_tests_properties([==[${_name}]==] PROPERTIES WORKING_DIRECTORY [==[${CLINORA_WORKDIR}]==]"
      " ENVIRONMENT [==[${CLINORA_ENV}]==] TIMEOUT 900 SKIP_RETURN_CODE 77")
    if(CLINORA_FIXTURES)
      string(APPEND _script " FIXTURES_REQUIRED [==[${CLINORA_FIXTURES}]==]")
    endif()
    string(APPEND _script ")\n")
    # In a strict run (CI's, or the test command's: decided each time ctest
    # starts) every suite's cases run shuffled, so a case that leans on one
    # before it fails there; the program prints the seed to run the same order
    # again (--gtest_random_seed). CLINORA_SHUFFLED names suites shuffled in
    # every run.
    list(FIND CLINORA_SHUFFLED "${_suite}" _shuffled)
    if(NOT _shuffled EQUAL -1)
      string(APPEND _script "set_tests_properties([==[${_name}]==] PROPERTIES ENVIRONMENT_MODIFICATION [==[GTEST_SHUFFLE=set:1]==])\n")
    else()
      string(APPEND _script "if(_clinora_strict)\n"
        "  set_tests_properties([==[${_name}]==] PROPERTIES ENVIRONMENT_MODIFICATION [==[GTEST_SHUFFLE=set:1]==])\n"
        "endif()\n")
    endif()
  endforeach()
endforeach()
file(WRITE "${CLINORA_OUT}" "${_script}")
