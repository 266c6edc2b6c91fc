# Shared build rules. Sources are picked up by folder so that adding a file
# never means editing a list another developer is editing too.

set(CLINORA_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# CI turns warnings into errors; a developer's newer compiler may warn of
# something new without stopping the build.
option(CLINORA_WERROR "Treat the compiler's warnings as errors" OFF)
if(CLINORA_WERROR)
  list(APPEND CLINORA_WARNINGS -Werror)
endif()

# Unity builds: a target's sources compile a few dozen at a time, each group
# one translation unit, so the shared headers are parsed, and the inline
# functions and templates they use emitted, once per group instead of once
# per file. A group takes whole folders of the target, in sorted order, until
# the next would take it past CLINORA_UNITY_BATCH files; a folder larger than
# that is cut in groups of the batch, its remainder left open to the folders
# after it. So adding a file changes its own group, and the ones after it
# only when its folder no longer fits (then up to the first boundary that
# falls where it did). Test programs only where their folder asks
# (CLINORA_TEST_UNITY), in groups of CLINORA_TEST_UNITY_BATCH.
# The group files include the sources by their path below
# the source folder, never an absolute one, so that ccache hits across clones
# in different folders. A source that cannot share a unit (names that clash
# in anonymous namespaces) sets SKIP_UNITY_BUILD_INCLUSION; none does at present.
option(CLINORA_UNITY "Compile each library's sources in groups" ON)
set(_help "Most sources a group of a library's unity build holds")
# A build folder configured when groups held 8 files of one folder takes the
# new size once (its entry still has the old help text), as CI's does.
get_property(_old_help CACHE CLINORA_UNITY_BATCH PROPERTY HELPSTRING)
if(_old_help STREQUAL "Sources per group of a unity build")
  set(CLINORA_UNITY_BATCH 32 CACHE STRING "${_help}" FORCE)
endif()
set(CLINORA_UNITY_BATCH 32 CACHE STRING "${_help}")
set(CLINORA_TEST_UNITY_BATCH 32 CACHE STRING "Most sources a group of a test program's unity build holds")
# Libraries whose neighbouring sources define helpers of one name in their
# anonymous namespaces compile file by file until those names are renamed or
# shared or the files set apart. None at present.
set(CLINORA_UNITY_FILE_BY_FILE "")

# clinora_unity(<target> [BATCH n] <sources...>): the target's sources, grouped
# (by default in groups of CLINORA_UNITY_BATCH).
function(clinora_unity tgt)
  cmake_parse_arguments(A "" "BATCH" "" ${ARGN})
  set(_srcs ${A_UNPARSED_ARGUMENTS})
  set(_batch ${CLINORA_UNITY_BATCH})
  if(A_BATCH)
    set(_batch ${A_BATCH})
  endif()
  # moc's output for the classes in headers lands in a unit of its own, so a
  # target with AUTOMOC groups its sources too (no source includes a .moc).
  if(NOT CLINORA_UNITY OR tgt IN_LIST CLINORA_UNITY_FILE_BY_FILE)
    target_sources(${tgt} PRIVATE ${_srcs})
    return()
  endif()
  list(SORT _srcs)
  # The grouped sources by folder: a folder's files and its subfolders'
  # interleave in sorted order.
  set(_grouped "")
  set(_folders "")
  foreach(src IN LISTS _srcs)
    get_source_file_property(_skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(_header ${src} HEADER_FILE_ONLY)
    if(_skip OR _header OR NOT src MATCHES "\\.cpp$")
      target_sources(${tgt} PRIVATE ${src})
      continue()
    endif()
    list(APPEND _grouped ${src})
    get_filename_component(_f ${src} DIRECTORY)
    string(MD5 _key "${_f}")
    if(NOT _f IN_LIST _folders)
      list(APPEND _folders ${_f})
      set(_in_${_key} "")
    endif()
    list(APPEND _in_${_key} ${src})
  endforeach()
  list(SORT _folders)
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/unity/${tgt})
  set(_group "")
  set(_n 0)
  set(_units "")
  foreach(_f IN LISTS _folders ITEMS "<end>")
    if(_f STREQUAL "<end>")
      set(_files "")
      set(_count ${_batch})
    else()
      string(MD5 _key "${_f}")
      set(_files ${_in_${_key}})
      list(LENGTH _files _count)
    endif()
    # A folder that does not fit in what the group has left starts a group.
    math(EXPR _room "${_batch} - ${_n}")
    if(_n GREATER 0 AND _count GREATER _room)
      clinora_unity_write(${_dir} "${_group}" _units)
      set(_group "")
      set(_n 0)
    endif()
    foreach(src IN LISTS _files)
      file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${src})
      string(APPEND _group "#include \"${_rel}\"\n")
      math(EXPR _n "${_n} + 1")
      if(_n EQUAL _batch)
        clinora_unity_write(${_dir} "${_group}" _units)
        set(_group "")
        set(_n 0)
      endif()
    endforeach()
  endforeach()
  # The sources stay in the target for the tools that list them.
  foreach(src IN LISTS _grouped)
    set_source_files_properties(${src} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${tgt} PRIVATE ${src})
  endforeach()
  target_sources(${tgt} PRIVATE ${_units})
  # Groups left from an earlier layout of the target.
  file(GLOB _old ${_dir}/unit_*.cpp)
  list(REMOVE_ITEM _old ${_units})
  if(_old)
    file(REMOVE ${_old})
  endif()
endfunction()

# clinora_unity_write(<folder> <text> <list>): the next group file of the
# folder, its path appended to <list>. file(CONFIGURE) leaves a file of the
# same text untouched, so an unchanged group does not compile again.
function(clinora_unity_write dir text units)
  list(LENGTH ${units} _index)
  set(_unit ${dir}/unit_${_index}.cpp)
  file(CONFIGURE OUTPUT ${_unit} CONTENT "${text}" @ONLY)
  list(APPEND ${units} ${_unit})
  set(${units} ${${units}} PARENT_SCOPE)
endfunction()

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

# Precompiled headers of the libraries: a unity unit spent some 40 % of its
# compile parsing the same standard and project headers. Each family has one
# header, made by a target of its own with the usage of the family's base
# library (its include folders, definitions, options) and none of its own
# (GCC refuses a header made with a macro the user lacks, such as another
# library's <target>_EXPORTS; it takes one whose user defines more, as long as
# the header never reads it). Every library built on coremod takes the
# modules' header (coremod's and the project's most included headers); every
# other one built on clinora_rt the platform's (standard headers only: a
# platform source's own helpers may share a name with a platform header's).
# -Winvalid-pch, an error under -Werror, says when a header is refused. The
# headers are named <dir/file>, so the generated header is the same text in
# every clone (ccache). Left without one: the libraries on neither (Qt only).
# The benchmarks take the modules' header too (bench/CMakeLists.txt).
set(CLINORA_MODULE_PCH_HEADERS
  <algorithm> <functional> <map> <memory> <string> <vector>
  <platform/rt/text.hpp> <platform/rt/date.hpp> <platform/ui/message.hpp> <platform/ui/form.hpp>
  <platform/ui/browse.hpp> <platform/ui/window_manager.hpp> <core/dictionary/globals.hpp>
  <core/dictionary/files/cpdocuml.hpp> <core/dictionary/files/procliml.hpp>
  <core/dictionary/files/parameml.hpp> <core/dictionary/files/inventml.hpp>
  <core/dictionary/files/detmovml.hpp> <core/shared/transaction.hpp> <core/products/support.hpp>)
set(CLINORA_PLATFORM_PCH_HEADERS
  <algorithm> <atomic> <filesystem> <functional> <map> <memory> <mutex> <set> <string> <vector>)
set(CLINORA_MODULE_OPTIMIZE "-O1" CACHE STRING "Optimisation of the module libraries in a RelWithDebInfo build")
# CMake marks its generated header a system one, which would silence the
# warnings of our own headers in it: they warn as in any other source.
set(CMAKE_PCH_PROLOGUE "")

# clinora_light_optimize(<target>): the modules (windows, forms, their
# procedures) and the window layers under them (the window model, its Qt
# view, the office suite and document classes) at -O1 in the everyday build:
# a third less to compile, and their benchmarks within noise of -O2, since
# their time is the data layer's, the report engine's and Qt's, which keep -O2
# (docs/performance.md). The package's Release build optimises all; the
# sanitizers' build keeps its -O0.
function(clinora_light_optimize tgt)
  if(NOT CLINORA_SANITIZE)
    target_compile_options(${tgt} PRIVATE $<$<CONFIG:RelWithDebInfo>:${CLINORA_MODULE_OPTIMIZE}>)
  endif()
endfunction()

# clinora_library_pch(<target> <its DEPS...>): the target's family header.
function(clinora_library_pch tgt)
  set(_module FALSE)
  if(tgt STREQUAL "coremod" OR "coremod" IN_LIST ARGN)
    set(_module TRUE)
  endif()
  if(_module)
    clinora_light_optimize(${tgt})
  endif()
  if(NOT CLINORA_PCH)
    return()
  endif()
  if(_module)
    set(_maker clinora_module_pch)
    set(_base coremod)
    set(_headers ${CLINORA_MODULE_PCH_HEADERS})
  elseif(tgt MATCHES "^clinora_(rt|data|ui)$" OR ARGN MATCHES "(^|;)clinora_(rt|data|ui)(;|$)")
    set(_maker clinora_platform_pch)
    set(_base clinora_rt)
    set(_headers ${CLINORA_PLATFORM_PCH_HEADERS})
  else()
    return()
  endif()
  if(NOT TARGET ${_maker})
    set(_src ${CMAKE_BINARY_DIR}/${_maker}.cpp)
    file(CONFIGURE OUTPUT ${_src} CONTENT "\n")
    add_library(${_maker} OBJECT ${_src})
    clinora_target_defaults(${_maker})
    set_target_properties(${_maker} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    foreach(p INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
      set_property(TARGET ${_maker} APPEND PROPERTY ${p} "$<TARGET_PROPERTY:${_base},INTERFACE_${p}>")
    endforeach()
    target_precompile_headers(${_maker} PRIVATE ${_headers})
  endif()
  target_precompile_headers(${tgt} REUSE_FROM ${_maker})
endfunction()

# clinora_library(<name> [DEPS libs...]) builds a shared library from the
# folder's sources and its tests from tests/.
function(clinora_library name)
  cmake_parse_arguments(A "" "" "DEPS;TEST_DEPS" ${ARGN})
  clinora_folder_sources(srcs)
  add_library(${name} SHARED)
  clinora_unity(${name} ${srcs})
  clinora_target_defaults(${name})
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  install(TARGETS ${name} LIBRARY DESTINATION ${CLINORA_INSTALL_DIR} NAMELINK_SKIP)
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
  clinora_library_pch(${name} ${A_DEPS})
  clinora_tests(${name} DEPS ${name} ${A_TEST_DEPS})
endfunction()

# Precompiled header of the test programs: every test file parses the same
# standard and GoogleTest headers (a few MB); made once, it saves about 7 % of
# a test file's compile at -O0 (the rest is the project's own headers and
# templates). clinora_test_pch makes it, every test program reuses it (same
# flags; the macros of their other libraries do not touch these headers). ccache caches the header and the files that use it given
# CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# (scripts/build.sh sets it).
option(CLINORA_PCH "Precompile the headers most sources include (libraries and test programs)" ON)
set(CLINORA_TEST_PCH_HEADERS
  <gtest/gtest.h> <algorithm> <chrono> <filesystem> <fstream> <functional> <map> <memory> <optional>
  <set> <shared_mutex> <sstream> <string> <thread> <variant> <vector>)

# A test program's own code and its header compile without the sanitizers
# when CLINORA_SANITIZE_TEST_CODE is off (CMakeLists.txt).
if(CLINORA_SANITIZE AND NOT CLINORA_SANITIZE_TEST_CODE)
  set(_test_code ON)
else()
  set(_test_code OFF)
endif()

function(clinora_test_pch exe)
  if(NOT CLINORA_PCH)
    return()
  endif()
  if(NOT TARGET clinora_test_pch)
    # The header's own program: no libraries of ours, so the test programs
    # wait for nothing but the header itself.
    set(_main ${CMAKE_BINARY_DIR}/clinora_test_pch.cpp)
    file(CONFIGURE OUTPUT ${_main} CONTENT "int main() { return 0; }\n")
    add_executable(clinora_test_pch ${_main})
    clinora_target_defaults(clinora_test_pch)
    # -pthread comes to the test programs with re2 through clinora_rt.
    target_compile_options(clinora_test_pch PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0> -fPIC -pthread)
    target_link_libraries(clinora_test_pch PRIVATE GTest::gtest Threads::Threads)
    target_precompile_headers(clinora_test_pch PRIVATE ${CLINORA_TEST_PCH_HEADERS})
    set_target_properties(clinora_test_pch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/CMakeFiles
                                                      CLINORA_TEST_CODE ${_test_code})
  endif()
  # The header is only taken with the flags it was made with: Qt asks -fPIC
  # of the programs that link it, so every test program compiles so.
  target_compile_options(${exe} PRIVATE -fPIC)
  target_precompile_headers(${exe} REUSE_FROM clinora_test_pch)
endfunction()

# clinora_discover_tests(<exe> [PREFIX p] [ENV vars] [FIXTURES f]): the
# program's CTest tests, one per test suite (a suite of more than
# CLINORA_TEST_PART cases in parts), listed when ctest starts
# (cmake/ClinoraAddTests.cmake) so a rebuilt program is listed again. A suite
# shares one process: a process per case cost the loader's relocations of
# every library, more than most cases themselves.
set(CLINORA_TEST_PART 30 CACHE STRING "Most test cases one CTest test runs")
# Suites whose cases CI runs in a shuffled order: they must not lean on the order.
set(CLINORA_TEST_SHUFFLED "Frame/WindowLayout" CACHE STRING "Test suites CI runs shuffled")
function(clinora_discover_tests exe)
  cmake_parse_arguments(A "" "PREFIX;FIXTURES" "ENV" ${ARGN})
  set(_dir ${CMAKE_BINARY_DIR}/tests)
  string(REGEX REPLACE "_tests$" "" _stem ${exe})
  string(REPLACE "." "_" _tag "${A_PREFIX}")
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/${exe}${_tag}_ctest.cmake)
  set(_include ${CMAKE_CURRENT_BINARY_DIR}/${exe}${_tag}_include.cmake)
  file(WRITE ${_include}
    "if(NOT EXISTS [==[${_out}]==] OR [==[${_dir}/${exe}]==] IS_NEWER_THAN [==[${_out}]==]\n"
    "   OR [==[${_include}]==] IS_NEWER_THAN [==[${_out}]==])\n"
    "  set(CLINORA_EXE [==[${_dir}/${exe}]==])\n"
    "  set(CLINORA_OUT [==[${_out}]==])\n"
    "  set(CLINORA_PREFIX [==[${A_PREFIX}]==])\n"
    "  set(CLINORA_STEM [==[${_stem}]==])\n"
    "  set(CLINORA_WORKDIR [==[${_dir}]==])\n"
    "  set(CLINORA_ENV \"${A_ENV}\")\n"
    "  set(CLINORA_FIXTURES [==[${A_FIXTURES}]==])\n"
    "  set(CLINORA_PART ${CLINORA_TEST_PART})\n"
    "  set(CLINORA_SHUFFLED [==[${CLINORA_TEST_SHUFFLED}]==])\n"
    "  include([==[${PROJECT_SOURCE_DIR}/cmake/ClinoraAddTests.cmake]==])\n"
    "endif()\n"
    "include([==[${_out}]==])\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
endfunction()

# clinora_tests(<name> DEPS libs...): one test program per folder, made of
# every tests/*.cpp, its suites CTest tests.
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
  add_executable(${exe})
  # A folder whose test files keep their helpers' names apart sets
  # CLINORA_TEST_UNITY before its library: its tests then compile in groups
  # too. The others compile one unit a file.
  if(CLINORA_TEST_UNITY)
    # No test file declares a QObject: moc, which a Qt folder turns on, has
    # nothing to find in them and would keep them file by file.
    set_target_properties(${exe} PROPERTIES AUTOMOC OFF)
    clinora_unity(${exe} BATCH ${CLINORA_TEST_UNITY_BATCH} ${_t})
  else()
    target_sources(${exe} PRIVATE ${_t})
  endif()
  clinora_target_defaults(${exe})
  # The code under test is optimised in its libraries; the tests' own code
  # is not worth the compiler's time.
  target_compile_options(${exe} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0>)
  clinora_test_pch(${exe})
  target_link_libraries(${exe} PRIVATE ${A_DEPS} GTest::gtest clinora_testmain clinora_testsupport)
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                                          CLINORA_TEST_CODE ${_test_code})
  clinora_discover_tests(${exe} ENV "QT_QPA_PLATFORM=offscreen;CLINORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# clinora_program(<name> [WHOLE] [DEPS libs...]): the folder's own *.cpp make the
# program; src/**/*.cpp, when there are any, make <name>_impl, a static library
# that the program and the folder's tests both link. A WHOLE program holds the
# libraries of ours it uses (clinora_link_whole); its tests link them shared.
function(clinora_program name)
  cmake_parse_arguments(A "WHOLE" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB _main CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE _impl CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_executable(${name} ${_main})
  clinora_target_defaults(${name})
  install(TARGETS ${name} RUNTIME DESTINATION ${CLINORA_INSTALL_DIR})
  if(_impl)
    add_library(${name}_impl STATIC)
    clinora_unity(${name}_impl ${_impl})
    clinora_target_defaults(${name}_impl)
    target_link_libraries(${name}_impl PUBLIC ${A_DEPS})
    clinora_library_pch(${name}_impl ${A_DEPS})
    if(A_WHOLE)
      # Its headers' usage (include folders, definitions) without its link.
      target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${name}_impl,INTERFACE_INCLUDE_DIRECTORIES>)
      target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${name}_impl,INTERFACE_COMPILE_DEFINITIONS>)
      clinora_link_whole(${name} ${name}_impl)
    else()
      target_link_libraries(${name} PRIVATE ${name}_impl)
    endif()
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
  clinora_discover_tests(${name}_tests PREFIX "pg."
    ENV "CLINORA_TEST_PG_DIR=${CMAKE_BINARY_DIR}/tests/pg-server;QT_QPA_PLATFORM=offscreen;CLINORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    FIXTURES pg_server)
endfunction()

# clinora_link_whole(<target> <libraries of ours...>): links into <target> the
# object files of those libraries and of every library of ours they use, in
# the order the loader would start them (a library after those it uses), in
# place of the shared libraries, and the libraries of others they link. The
# program starts without the loader binding a score of libraries of ours to
# each other and to the rest; the shared ones stay for the tests and the
# other programs. A target linked whole loads no library of ours.
function(_clinora_whole_visit lib)
  if(lib IN_LIST _whole_seen)
    return()
  endif()
  list(APPEND _whole_seen ${lib})
  get_target_property(_type ${lib} TYPE)
  set(_deps "")
  foreach(p LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(_l ${lib} ${p})
    if(_l)
      list(APPEND _deps ${_l})
    endif()
  endforeach()
  foreach(d IN LISTS _deps)
    # A library linked from another folder carries that folder's mark.
    string(REGEX REPLACE "::@\\(.*\\)$" "" d "${d}")
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" d "${d}")
    if(d MATCHES "^::@")
      continue()
    endif()
    set(_own FALSE)
    if(TARGET ${d})
      get_target_property(_imported ${d} IMPORTED)
      get_target_property(_alias ${d} ALIASED_TARGET)
      if(NOT _imported AND NOT _alias)
        set(_own TRUE)
      endif()
    endif()
    if(_own)
      _clinora_whole_visit(${d})
    elseif(NOT d MATCHES "^\\$<TARGET_OBJECTS:" AND NOT d IN_LIST _whole_ext)
      list(APPEND _whole_ext "${d}")
    endif()
  endforeach()
  if(_type MATCHES "^(SHARED_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY)$")
    list(APPEND _whole_objs "$<TARGET_OBJECTS:${lib}>")
    get_target_property(_opts ${lib} LINK_OPTIONS)
    if(_opts)
      list(APPEND _whole_opts ${_opts})
    endif()
    foreach(p BUILD_RPATH INSTALL_RPATH)
      get_target_property(_r ${lib} ${p})
      if(_r AND NOT _r STREQUAL "$ORIGIN")
        list(APPEND _whole_${p} ${_r})
      endif()
    endforeach()
  endif()
  set(_whole_seen ${_whole_seen} PARENT_SCOPE)
  set(_whole_objs ${_whole_objs} PARENT_SCOPE)
  set(_whole_ext ${_whole_ext} PARENT_SCOPE)
  set(_whole_opts ${_whole_opts} PARENT_SCOPE)
  set(_whole_BUILD_RPATH ${_whole_BUILD_RPATH} PARENT_SCOPE)
  set(_whole_INSTALL_RPATH ${_whole_INSTALL_RPATH} PARENT_SCOPE)
endfunction()

function(clinora_link_whole tgt)
  set(_whole_seen "")
  set(_whole_objs "")
  set(_whole_ext "")
  set(_whole_opts "")
  set(_whole_BUILD_RPATH "")
  set(_whole_INSTALL_RPATH "")
  foreach(lib ${ARGN})
    _clinora_whole_visit(${lib})
  endforeach()
  target_sources(${tgt} PRIVATE ${_whole_objs})
  target_link_libraries(${tgt} PRIVATE ${_whole_ext})
  foreach(lib IN LISTS _whole_seen)
    add_dependencies(${tgt} ${lib})
  endforeach()
  list(REMOVE_DUPLICATES _whole_opts)
  # Only a shared library binds its own calls inside itself.
  list(FILTER _whole_opts EXCLUDE REGEX "Bsymbolic|no-as-needed")
  if(_whole_opts)
    target_link_options(${tgt} PRIVATE ${_whole_opts})
  endif()
  foreach(p BUILD_RPATH INSTALL_RPATH)
    if(_whole_${p})
      list(REMOVE_DUPLICATES _whole_${p})
      get_target_property(_r ${tgt} ${p})
      if(NOT _r)
        set(_r "$ORIGIN")
      endif()
      set_target_properties(${tgt} PROPERTIES ${p} "${_r};${_whole_${p}}")
    endif()
  endforeach()
endfunction()
