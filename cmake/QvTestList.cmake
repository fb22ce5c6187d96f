# Run after a test program links: lists its tests and writes the CTest file
# that registers one test per suite, a large suite split into shards.
# Starting a test program costs more than most of its tests (it builds the
# tables over the shared drawings), so a process per test would spend most
# of a run starting up.
#   cmake -D TEST_EXECUTABLE=.. -D TEST_TARGET=.. -D WORKING_DIR=.. -D OUT_FILE=..
#         -D ENV_PROGRAM=.. -D TEST_ENV=<a=b|c=d> -D LABELS=.. -D TIMEOUT=..
#         -D SHARD_SIZE=.. -P QvTestList.cmake
cmake_minimum_required(VERSION 3.20)

# TEST_ENV comes with "|" between its settings.
string(REPLACE "|" ";" TEST_ENV "${TEST_ENV}")

execute_process(
  COMMAND "${ENV_PROGRAM}" ${TEST_ENV} "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  TIMEOUT 300)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${errors}")
endif()

# Suites in the order listed, with their test counts.
set(suites "")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "#.*$" "" line "${line}")
  if(line MATCHES "^  ")
    string(STRIP "${line}" name)
    if(NOT name STREQUAL "" AND NOT suite STREQUAL "" AND NOT name MATCHES "^DISABLED_")
      math(EXPR count_${suite_key} "${count_${suite_key}} + 1")
    endif()
  else()
    string(STRIP "${line}" suite)
    string(REGEX REPLACE "\\.$" "" suite "${suite}")
    if(NOT suite STREQUAL "")
      string(MAKE_C_IDENTIFIER "${suite}" suite_key)
      set(count_${suite_key} 0)
      list(APPEND suites "${suite}")
    endif()
  endif()
endforeach()

function(quoted out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "$" "\\$" text "${text}")
  string(REPLACE ";" "\\;" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(env_args "")
foreach(item IN LISTS TEST_ENV)
  quoted(q "${item}")
  string(APPEND env_args " ${q}")
endforeach()
quoted(program "${ENV_PROGRAM}")
quoted(executable "${TEST_EXECUTABLE}")
quoted(workdir "${WORKING_DIR}")

set(content "# Written by QvTestList.cmake from ${TEST_TARGET}'s test list.\n")
foreach(suite IN LISTS suites)
  string(MAKE_C_IDENTIFIER "${suite}" suite_key)
  set(count "${count_${suite_key}}")
  if(count EQUAL 0)
    continue()
  endif()
  math(EXPR shards "(${count} + ${SHARD_SIZE} - 1) / ${SHARD_SIZE}")
  quoted(filter "--gtest_filter=${suite}.*")
  set(index 0)
  while(index LESS shards)
    if(shards EQUAL 1)
      set(name "${TEST_TARGET}:${suite}")
      set(shard_env "")
    else()
      math(EXPR shown "${index} + 1")
      set(name "${TEST_TARGET}:${suite}#${shown}")
      set(shard_env " GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index}")
    endif()
    quoted(qname "${name}")
    string(APPEND content
      "add_test(${qname} ${program}${env_args}${shard_env} ${executable} ${filter})\n"
      "set_tests_properties(${qname} PROPERTIES WORKING_DIRECTORY ${workdir} LABELS \"${LABELS}\" TIMEOUT ${TIMEOUT})\n")
    math(EXPR index "${index} + 1")
  endwhile()
endforeach()
file(WRITE "${OUT_FILE}.new" "${content}")
file(RENAME "${OUT_FILE}.new" "${OUT_FILE}")
