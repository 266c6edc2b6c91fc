# Shared build rules. Sources are picked up by folder so that adding a file
# never means editing a list another developer is editing too.

set(CLINORA_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# clinora_target_defaults(<target>)
function(clinora_target_defaults tgt)
  target_compile_options(${tgt} PRIVATE ${CLINORA_WARNINGS})
  target_include_directories(${tgt} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
endfunction()

# Sources of the folder that called us: every .cpp/.c directly inside it and
# any folder below it, never tests/ nor testing/ (the test-support library's).
function(clinora_folder_sources out)
  file(GLOB_RECURSE _s CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(FILTER _s EXCLUDE REGEX "/tests/")
  list(FILTER _s EXCLUDE REGEX "/testing/")
  set(${out} ${_s} PARENT_SCOPE)
endfunction()

# clinora_library(<name> [DEPS libs...]) builds a shared library from the
# folder's sources and its tests from tests/.
function(clinora_library name)
  cmake_parse_arguments(A "" "" "DEPS;TEST_DEPS" ${ARGN})
  clinora_folder_sources(srcs)
  add_library(${name} SHARED ${srcs})
  clinora_target_defaults(${name})
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  install(TARGETS ${name} LIBRARY DESTINATION ${CLINORA_INSTALL_DIR} NAMELINK_SKIP)
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
  clinora_tests(${name} DEPS ${name} ${A_TEST_DEPS})
endfunction()

# clinora_tests(<name> DEPS libs...): one test program per folder, made of
# every tests/*.cpp, each test case its own CTest test.
function(clinora_tests name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  if(NOT CLINORA_TESTS)
    return()
  endif()
  file(GLOB _t CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT _t)
    return()
  endif()
  set(exe ${name}_tests)
  add_executable(${exe} ${_t})
  clinora_target_defaults(${exe})
  target_link_libraries(${exe} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock clinora_testmain clinora_testsupport)
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CLINORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# clinora_program(<name> [DEPS libs...]): the folder's own *.cpp make the
# program; src/**/*.cpp, when there are any, make <name>_impl, a static library
# that the program and the folder's tests both link.
function(clinora_program name)
  cmake_parse_arguments(A "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB _main CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE _impl CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_executable(${name} ${_main})
  clinora_target_defaults(${name})
  install(TARGETS ${name} RUNTIME DESTINATION ${CLINORA_INSTALL_DIR})
  if(_impl)
    add_library(${name}_impl STATIC ${_impl})
    clinora_target_defaults(${name}_impl)
    target_link_libraries(${name}_impl PUBLIC ${A_DEPS})
    target_link_libraries(${name} PRIVATE ${name}_impl)
    clinora_tests(${name} DEPS ${name}_impl ${A_TEST_DEPS})
  else()
    target_link_libraries(${name} PRIVATE ${A_DEPS})
  endif()
endfunction()

# clinora_server_suite(<name>): the folder's test program once more with the
# keyed files on the tests' PostgreSQL server, as the "pg." tests.
# platform/data starts and stops that server.
function(clinora_server_suite name)
  if(NOT CLINORA_TESTS OR NOT TARGET pg_test_server OR NOT TARGET ${name}_tests)
    return()
  endif()
  target_sources(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/platform/testmain/server_run.cpp)
  # The series makes each test station's database and checks the server was reached.
  target_link_libraries(${name}_tests PRIVATE PkgConfig::PQ)
  if(TARGET coremod AND NOT name STREQUAL "clinora_data")
    target_sources(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/core/tests/station_on_server.cpp)
  endif()
  gtest_discover_tests(${name}_tests
    TEST_PREFIX "pg."
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES
      ENVIRONMENT "CLINORA_TEST_PG_DIR=${CMAKE_BINARY_DIR}/tests/pg-server;QT_QPA_PLATFORM=offscreen;CLINORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      FIXTURES_REQUIRED pg_server
    DISCOVERY_TIMEOUT 60)
endfunction()
