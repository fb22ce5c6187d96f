# Run after a test program links: lists its tests and writes the CTest file
# that registers one test per suite, a large suite split into shards.
# Starting a test program costs more than most of its tests (it builds the
# tables over the shared drawings), so a process per test would spend most
# of a run starting up. A case over a large drawing takes long (minutes
# under the sanitizers): a table's shard holds cases up to a weight, each
# case weighing one plus a unit per TABLE_WEIGHT_BYTES of its drawing in
# DATA_DIR, so that a case over a large drawing runs alone. A shard holding
# a case of LOCK_WEIGHT or more takes the lock "qv_large_drawing": such
# shards take the most memory (scripts/common.sh counts them apart), so no
# two run at once.
#   cmake -D TEST_EXECUTABLE=.. -D TEST_TARGET=.. -D WORKING_DIR=.. -D OUT_FILE=..
#         -D ENV_PROGRAM=.. -D TEST_ENV=<a=b|c=d> -D LABELS=.. -D TIMEOUT=..
#         -D SHARD_SIZE=.. -D TABLE_SHARD_SIZE=.. -D DATA_DIR=..
#         -D TABLE_WEIGHT_BYTES=.. -D LOCK_WEIGHT=.. -P QvTestList.cmake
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

# The weight of a case over the table value `param`: one, and one more per
# TABLE_WEIGHT_BYTES of the drawing it names.
function(case_weight out param)
  set(weight 1)
  if(DATA_DIR AND TABLE_WEIGHT_BYTES AND NOT param STREQUAL "")
    set(file "${DATA_DIR}/${param}")
    if(EXISTS "${file}" AND NOT IS_DIRECTORY "${file}")
      file(SIZE "${file}" bytes)
      math(EXPR weight "1 + ${bytes} / ${TABLE_WEIGHT_BYTES}")
    endif()
  endif()
  set(${out} "${weight}" PARENT_SCOPE)
endfunction()

# Suites in the order listed, with their test counts; for a table, its
# cases and their weights.
set(suites "")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  set(param "")
  if(line MATCHES "# GetParam\\(\\) = (.*)$")
    set(param "${CMAKE_MATCH_1}")
  endif()
  string(REGEX REPLACE "#.*$" "" line "${line}")
  if(line MATCHES "^  ")
    string(STRIP "${line}" name)
    if(NOT name STREQUAL "" AND NOT suite STREQUAL "" AND NOT name MATCHES "^DISABLED_")
      math(EXPR count_${suite_key} "${count_${suite_key}} + 1")
      if(suite MATCHES "/")
        case_weight(weight "${param}")
        list(APPEND cases_${suite_key} "${name}")
        list(APPEND weights_${suite_key} "${weight}")
      endif()
    endif()
  else()
    string(STRIP "${line}" suite)
    string(REGEX REPLACE "\\.$" "" suite "${suite}")
    if(NOT suite STREQUAL "")
      string(MAKE_C_IDENTIFIER "${suite}" suite_key)
      set(count_${suite_key} 0)
      set(cases_${suite_key} "")
      set(weights_${suite_key} "")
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

# Appends one test to the file's content; `heaviest` is the weight of its
# heaviest case.
macro(add_shard name shard_env filter cost heaviest)
  quoted(qname "${name}")
  quoted(qfilter "${filter}")
  set(lock "")
  if(LOCK_WEIGHT AND ${heaviest} GREATER_EQUAL LOCK_WEIGHT)
    set(lock " RESOURCE_LOCK qv_large_drawing")
  endif()
  string(APPEND content
    "add_test(${qname} ${program}${env_args}${shard_env} ${executable} ${qfilter})\n"
    "set_tests_properties(${qname} PROPERTIES WORKING_DIRECTORY ${workdir} LABELS \"${LABELS}\" TIMEOUT ${TIMEOUT}"
    " COST ${cost}${lock})\n")
endmacro()

set(content "# Written by QvTestList.cmake from ${TEST_TARGET}'s test list.\n")
foreach(suite IN LISTS suites)
  string(MAKE_C_IDENTIFIER "${suite}" suite_key)
  set(count "${count_${suite_key}}")
  if(count EQUAL 0)
    continue()
  endif()
  # CTest starts the costly ones first, so that none is left running alone
  # at the end: a case over a drawing is taken as ten others.
  if(suite MATCHES "/")
    # A table: its cases in the order listed, a shard closed before a case
    # would take it past TABLE_SHARD_SIZE cases or that weight.
    set(shard_filters "")
    set(shard_costs "")
    set(shard_heaviest "")
    set(shard_cases "")
    set(shard_weight 0)
    set(shard_max 0)
    list(LENGTH cases_${suite_key} total)
    set(index 0)
    while(index LESS total)
      list(GET cases_${suite_key} ${index} case)
      list(GET weights_${suite_key} ${index} weight)
      list(LENGTH shard_cases taken)
      math(EXPR after "${shard_weight} + ${weight}")
      if(taken GREATER 0 AND (taken GREATER_EQUAL TABLE_SHARD_SIZE OR after GREATER TABLE_SHARD_SIZE))
        list(JOIN shard_cases ":" joined)
        list(APPEND shard_filters "${joined}")
        math(EXPR cost "${shard_weight} * 10")
        list(APPEND shard_costs "${cost}")
        list(APPEND shard_heaviest "${shard_max}")
        set(shard_cases "")
        set(shard_weight 0)
        set(shard_max 0)
      endif()
      list(APPEND shard_cases "${suite}.${case}")
      math(EXPR shard_weight "${shard_weight} + ${weight}")
      if(weight GREATER shard_max)
        set(shard_max "${weight}")
      endif()
      math(EXPR index "${index} + 1")
    endwhile()
    list(JOIN shard_cases ":" joined)
    list(APPEND shard_filters "${joined}")
    math(EXPR cost "${shard_weight} * 10")
    list(APPEND shard_costs "${cost}")
    list(APPEND shard_heaviest "${shard_max}")
    list(LENGTH shard_filters shards)
    if(shards EQUAL 1)
      add_shard("${TEST_TARGET}:${suite}" "" "--gtest_filter=${suite}.*" "${cost}" "${shard_max}")
    else()
      set(index 0)
      foreach(filter IN LISTS shard_filters)
        list(GET shard_costs ${index} cost)
        list(GET shard_heaviest ${index} heaviest)
        math(EXPR index "${index} + 1")
        add_shard("${TEST_TARGET}:${suite}#${index}" "" "--gtest_filter=${filter}" "${cost}" "${heaviest}")
      endforeach()
    endif()
    continue()
  endif()
  math(EXPR shards "(${count} + ${SHARD_SIZE} - 1) / ${SHARD_SIZE}")
  math(EXPR cost "(${count} + ${shards} - 1) / ${shards}")
  if(shards EQUAL 1)
    add_shard("${TEST_TARGET}:${suite}" "" "--gtest_filter=${suite}.*" "${cost}" 0)
  else()
    set(index 0)
    while(index LESS shards)
      math(EXPR shown "${index} + 1")
      add_shard("${TEST_TARGET}:${suite}#${shown}" " GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index}"
                "--gtest_filter=${suite}.*" "${cost}" 0)
      math(EXPR index "${index} + 1")
    endwhile()
  endif()
endforeach()
file(WRITE "${OUT_FILE}.new" "${content}")
file(RENAME "${OUT_FILE}.new" "${OUT_FILE}")
