# Helpers that keep adding a library, a plug-in or a test program to a few lines.
#
# Sources are globbed (CONFIGURE_DEPENDS), so adding a file to a library needs no
# edit here: every .cpp under the library's folder belongs to it, except those
# under tests/ and bench/, which become its test and benchmark programs.

include_guard(GLOBAL)

set(QV_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}")

# Halves the loader's symbol look-ups at start-up.
option(QV_BIND_INSIDE "Bind the engine libraries' vtables and type information inside each library" ON)
if(QV_BIND_INSIDE)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" QV_LINKER_PACKS_RELATIVE_RELOCS)
  # Inline variables, static members of templates and statics of inline
  # functions as weak symbols, not GNU unique ones: the linker cannot bind a
  # unique symbol inside a library, so the loader would look up every
  # constant of that kind at start-up (and keep a table of them). Weak
  # definitions still resolve to one object through the loader's search.
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fno-gnu-unique QV_COMPILER_HAS_NO_GNU_UNIQUE)
  if(QV_COMPILER_HAS_NO_GNU_UNIQUE)
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-gnu-unique>)
  endif()
  # A library's calls of its own functions are bound inside it (see
  # qv_bind_inside), so no other definition can take their place: the
  # compiler may inline them and call them directly.
  check_cxx_compiler_flag(-fno-semantic-interposition QV_COMPILER_HAS_NO_SEMANTIC_INTERPOSITION)
  if(QV_COMPILER_HAS_NO_SEMANTIC_INTERPOSITION)
    add_compile_options(-fno-semantic-interposition)
  endif()
endif()

# Source revision for the build stamps: eight hex digits of HEAD, or zeros
# outside a git checkout.
function(qv_source_revision out)
  set(rev "00000000")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(
      COMMAND "${GIT_EXECUTABLE}" rev-parse HEAD
      WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
      OUTPUT_VARIABLE full RESULT_VARIABLE res
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(res EQUAL 0 AND full MATCHES "^[0-9a-f]+$")
      string(SUBSTRING "${full}" 0 8 rev)
    endif()
  endif()
  set(${out} "${rev}" PARENT_SCOPE)
endfunction()

qv_source_revision(QV_SOURCE_REVISION)
string(REPLACE "." "_" QV_VERSION_UNDERSCORED "${PROJECT_VERSION}")
set_property(GLOBAL PROPERTY QV_BUILD_STAMPS "")

# Every .cpp below `dir`, without the tests/ and bench/ folders of any library.
function(qv_collect_sources out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  set(kept "")
  foreach(f IN LISTS all)
    file(RELATIVE_PATH rel "${dir}" "${f}")
    if(NOT rel MATCHES "(^|/)(tests|bench)/")
      list(APPEND kept "${f}")
    endif()
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# Test program of a target from its tests/ folder, registered with CTest.
#   qv_add_tests(<target> [DIR <folder>] [LINKS <libs>...])
function(qv_add_tests target)
  if(NOT QV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DIR" "LINKS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR "${CMAKE_CURRENT_SOURCE_DIR}/tests")
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  set(test_target "${target}_tests")
  add_executable(${test_target} ${srcs})
  target_include_directories(${test_target} PRIVATE "${ARG_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${test_target} PRIVATE ${target} ${ARG_LINKS}
                        qv_testsupport GTest::gmock GTest::gtest_main)
  if(QV_SANITIZE)
    set(labels "sanitize")
  else()
    set(labels "unit")
  endif()
  # Fixed locale and time zone: number formatting and dates depend on them.
  find_program(QV_ENV_PROGRAM env REQUIRED)
  # The font face cache goes into the build tree, not the user's home.
  set(test_env "LC_ALL=C.UTF-8" "TZ=UTC" "QV_TESTDATA_DIR=${QV_TESTDATA_DIR}"
      "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")
  set_property(GLOBAL APPEND PROPERTY QV_TEST_PROGRAMS ${test_target})
  if(NOT QV_LIST_TESTS)
    return()
  endif()
  # One CTest test per suite (shards of at most 24 tests, of 4 for a table,
  # a case weighing one more per 512 KB of its drawing, one of 2 MB or more
  # under the large-drawing lock), listed after each link; see
  # QvTestList.cmake.
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${test_target}_list.cmake")
  list(JOIN test_env "|" test_env_arg)
  add_custom_command(TARGET ${test_target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}"
      "-DTEST_EXECUTABLE=$<TARGET_FILE:${test_target}>"
      "-DTEST_TARGET=${test_target}"
      "-DWORKING_DIR=$<TARGET_FILE_DIR:${test_target}>"
      "-DOUT_FILE=${list_file}"
      "-DENV_PROGRAM=${QV_ENV_PROGRAM}"
      "-DTEST_ENV=${test_env_arg}"
      "-DLABELS=${labels}"
      "-DTIMEOUT=600"
      "-DSHARD_SIZE=24"
      "-DTABLE_SHARD_SIZE=4"
      "-DDATA_DIR=${QV_TESTDATA_DIR}"
      "-DTABLE_WEIGHT_BYTES=524288"
      "-DLOCK_WEIGHT=5"
      -P "${QV_CMAKE_DIR}/QvTestList.cmake"
    VERBATIM)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${test_target}_include.cmake")
  file(WRITE "${include_file}"
    "if(EXISTS \"${list_file}\")\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${test_target}_NOT_BUILT ${test_target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# One Google Benchmark program per target from its bench/ folder; built, never
# run by the tests.
function(qv_add_benchmarks target)
  if(NOT QV_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${target}_bench ${srcs})
  target_include_directories(${target}_bench PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target}_bench PRIVATE ${target} ${ARG_LINKS}
                        benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Spares the loader a symbol look-up per relocation at start-up.
function(qv_bind_inside target)
  if(QV_BIND_INSIDE)
    # References inside a library bind to its own functions, vtables and type
    # information at link time; the list names the data that stays
    # preemptible (QvDynamicList.cmake). Relative relocations are packed.
    set(object_list "${CMAKE_CURRENT_BINARY_DIR}/${target}_objects.txt")
    set(dynamic_list "${CMAKE_CURRENT_BINARY_DIR}/${target}.dynamic-list")
    file(GENERATE OUTPUT "${object_list}" CONTENT "$<JOIN:$<TARGET_OBJECTS:${target}>,\n>\n")
    add_custom_command(TARGET ${target} PRE_LINK
      COMMAND "${CMAKE_COMMAND}" "-DNM=${CMAKE_NM}" "-DOBJECT_LIST=${object_list}" "-DOUT=${dynamic_list}"
              -P "${QV_CMAKE_DIR}/QvDynamicList.cmake"
      WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
      VERBATIM)
    target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${dynamic_list}")
    if(QV_LINKER_PACKS_RELATIVE_RELOCS)
      target_link_options(${target} PRIVATE "LINKER:-z,pack-relative-relocs")
    endif()
  else()
    # Calls inside a library bind to its own functions at link time, sparing
    # the loader a symbol look-up per relocation at start-up.
    target_link_options(${target} PRIVATE "LINKER:-Bsymbolic-functions")
  endif()
endfunction()

# An engine shared library: the sources of its folder, public headers under
# API/QV/<Lib>, the two exported build-stamp symbols, its tests and benchmarks.
#   qv_engine_library(<target> STAMP <MixedCaseName> [LINKS <public libs>...]
#                     [PRIVATE_LINKS <libs>...])
function(qv_engine_library target)
  cmake_parse_arguments(ARG "" "STAMP" "LINKS;PRIVATE_LINKS" ${ARGN})
  if(NOT ARG_STAMP)
    message(FATAL_ERROR "qv_engine_library(${target}) needs a STAMP name")
  endif()

  set(sha_symbol "${ARG_STAMP}_SHA_${QV_SOURCE_REVISION}")
  set(ver_symbol "${ARG_STAMP}_VER_${QV_VERSION_UNDERSCORED}")
  set(stamp_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_build_stamp.cpp")
  configure_file("${CMAKE_SOURCE_DIR}/cmake/BuildStamp.cpp.in" "${stamp_file}" @ONLY)
  set_property(GLOBAL APPEND PROPERTY QV_BUILD_STAMPS "${sha_symbol}" "${ver_symbol}")

  qv_collect_sources(srcs "${CMAKE_CURRENT_SOURCE_DIR}")
  add_library(${target} SHARED ${srcs} "${stamp_file}")
  target_include_directories(${target}
    PUBLIC "$<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/API>"
    PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  # The libraries form a chain even where a level does not call the one below yet.
  target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
  qv_bind_inside(${target})
  set_target_properties(${target} PROPERTIES
    VERSION "${PROJECT_VERSION}"
    SOVERSION "${PROJECT_VERSION_MAJOR}"
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")

  qv_add_tests(${target})
  qv_add_benchmarks(${target})
endfunction()

# A plug-in that the host loads: a shared library without build stamps.
#   qv_plugin(<target> [LINKS <libs>...])
function(qv_plugin target)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  qv_collect_sources(srcs "${CMAKE_CURRENT_SOURCE_DIR}")
  add_library(${target} SHARED ${srcs})
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_LINKS})
  set_target_properties(${target} PROPERTIES
    PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/plugins")
  qv_add_tests(${target})
  qv_add_benchmarks(${target})
endfunction()

# A program of our own under tools/.
#   qv_program(<target> [LINKS <libs>...])
function(qv_program target)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  qv_collect_sources(srcs "${CMAKE_CURRENT_SOURCE_DIR}")
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_LINKS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
endfunction()

# Header that declares every engine library's build-stamp symbols, for the
# programs that show them. Call after all engine libraries are defined.
function(qv_write_stamp_header path)
  get_property(stamps GLOBAL PROPERTY QV_BUILD_STAMPS)
  set(decls "")
  set(rows "")
  foreach(s IN LISTS stamps)
    string(APPEND decls "extern const char ${s}[];\n")
    string(APPEND rows "    ${s},\n")
  endforeach()
  file(CONFIGURE OUTPUT "${path}" CONTENT
"// Generated at configure time: the build-stamp symbols of the engine libraries.
#pragma once
extern \"C\" {
${decls}}
namespace qvbuild {
inline const char* const kStamps[] = {
${rows}};
}
")
endfunction()

# Header with the texts of every engine library's build stamps (each stamp
# symbol holds its own name), for a program that shows them without linking
# the libraries. Call after all engine libraries are defined.
function(qv_write_stamp_text_header path)
  get_property(stamps GLOBAL PROPERTY QV_BUILD_STAMPS)
  set(rows "")
  foreach(s IN LISTS stamps)
    string(APPEND rows "    \"${s}\",\n")
  endforeach()
  file(CONFIGURE OUTPUT "${path}" CONTENT
"// Generated at configure time: the build stamps of the engine libraries.
#pragma once
namespace qvbuild {
inline constexpr const char* kStampTexts[] = {
${rows}};
}
")
endfunction()
