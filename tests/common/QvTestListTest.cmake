# Checks the shards QvTestList.cmake writes for a listing of a made-up test
# program: every case of a table in one shard, a case over a large drawing
# alone and under the large-drawing lock, small ones up to four to a shard
# within its weight, a suite of one shard named by itself, a plain suite
# split by GoogleTest's sharding.
#   cmake -D QV_CMAKE_DIR=.. -D WORK_DIR=.. -P QvTestListTest.cmake
cmake_minimum_required(VERSION 3.20)

set(work "${WORK_DIR}/qv_test_list_test")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/data")

# Drawings: "big" of 2 MB weighs 5 at 512 KB a unit, "mid" of 600 KB 2, the
# others 1.
function(make_drawing name bytes)
  string(REPEAT "x" ${bytes} text)
  file(WRITE "${work}/data/${name}" "${text}")
endfunction()
make_drawing(big.dwg 2097152)
make_drawing(mid.dwg 614400)
foreach(i RANGE 1 9)
  make_drawing(small${i}.dwg 100)
endforeach()

# The listing, as --gtest_list_tests prints it.
set(listing "Running main() from gtest_main.cc\nPlain.\n")
foreach(i RANGE 1 30)
  string(APPEND listing "  Case${i}\n")
endforeach()
string(APPEND listing "Shared/Table.\n")
set(drawings small1.dwg big.dwg small2.dwg small3.dwg mid.dwg small4.dwg small5.dwg small6.dwg small7.dwg
             small8.dwg small9.dwg missing.dwg)
set(index 0)
foreach(d IN LISTS drawings)
  string(MAKE_C_IDENTIFIER "${d}" id)
  string(APPEND listing "  Reads/${id}_${index}  # GetParam() = ${d}\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND listing "Shared/Small.\n  Reads/small1_dwg_0  # GetParam() = small1.dwg\n")
file(WRITE "${work}/listing.txt" "${listing}")
file(WRITE "${work}/program.sh" "#!/bin/sh\ncat '${work}/listing.txt'\n")
file(CHMOD "${work}/program.sh" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DTEST_EXECUTABLE=${work}/program.sh" -DTEST_TARGET=made "-DWORKING_DIR=${work}"
          "-DOUT_FILE=${work}/list.cmake" -DENV_PROGRAM=/usr/bin/env -DTEST_ENV=A=1 -DLABELS=unit -DTIMEOUT=600
          -DSHARD_SIZE=24 -DTABLE_SHARD_SIZE=4 "-DDATA_DIR=${work}/data" -DTABLE_WEIGHT_BYTES=524288
          -DLOCK_WEIGHT=5 -P "${QV_CMAKE_DIR}/QvTestList.cmake"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "QvTestList.cmake failed: ${result}")
endif()

# The shards the file registers, by name: their filters and shard settings.
set(tests "")
macro(add_test name)
  list(APPEND tests "${name}")
  string(MAKE_C_IDENTIFIER "${name}" key)
  set(args_${key} "${ARGN}")
endmacro()
macro(set_tests_properties name)
  string(MAKE_C_IDENTIFIER "${name}" key)
  set(properties_${key} "${ARGN}")
endmacro()
include("${work}/list.cmake")

set(failures "")
macro(fail text)
  string(APPEND failures "\n  ${text}")
endmacro()

function(filter_of out name)
  set(found "")
  string(MAKE_C_IDENTIFIER "${name}" key)
  foreach(arg IN LISTS args_${key})
    if(arg MATCHES "^--gtest_filter=(.*)$")
      set(found "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(t "Shared/Table.Reads")
set(expected_tables
    "${t}/small1_dwg_0"
    "${t}/big_dwg_1"
    "${t}/small2_dwg_2:${t}/small3_dwg_3:${t}/mid_dwg_4"
    "${t}/small4_dwg_5:${t}/small5_dwg_6:${t}/small6_dwg_7:${t}/small7_dwg_8"
    "${t}/small8_dwg_9:${t}/small9_dwg_10:${t}/missing_dwg_11")
set(index 0)
foreach(expected IN LISTS expected_tables)
  math(EXPR index "${index} + 1")
  set(name "made:Shared/Table#${index}")
  if(NOT name IN_LIST tests)
    fail("no test ${name}")
  endif()
  filter_of(filter "${name}")
  if(NOT filter STREQUAL expected)
    fail("${name} runs '${filter}', not '${expected}'")
  endif()
  string(MAKE_C_IDENTIFIER "${name}" key)
  foreach(arg IN LISTS args_${key})
    if(arg MATCHES "^GTEST_")
      fail("${name} is sharded by GoogleTest: ${arg}")
    endif()
  endforeach()
endforeach()
math(EXPR next "${index} + 1")
if("made:Shared/Table#${next}" IN_LIST tests)
  fail("more shards of Shared/Table than expected")
endif()

# Only the shard of the drawing of 2 MB takes the lock.
foreach(name IN LISTS tests)
  string(MAKE_C_IDENTIFIER "${name}" key)
  set(locked FALSE)
  if("RESOURCE_LOCK" IN_LIST properties_${key})
    list(FIND properties_${key} "RESOURCE_LOCK" at)
    math(EXPR at "${at} + 1")
    list(GET properties_${key} ${at} lock)
    if(NOT lock STREQUAL "qv_large_drawing")
      fail("${name} takes the lock '${lock}'")
    endif()
    set(locked TRUE)
  endif()
  if(name STREQUAL "made:Shared/Table#2" AND NOT locked)
    fail("${name}, over the drawing of 2 MB, takes no lock")
  elseif(NOT name STREQUAL "made:Shared/Table#2" AND locked)
    fail("${name} takes the large-drawing lock")
  endif()
endforeach()

if(NOT "made:Shared/Small" IN_LIST tests)
  fail("the table of one shard is not named by its suite")
endif()
filter_of(filter "made:Shared/Small")
if(NOT filter STREQUAL "Shared/Small.*")
  fail("made:Shared/Small runs '${filter}'")
endif()

foreach(shard 1 2)
  set(name "made:Plain#${shard}")
  if(NOT name IN_LIST tests)
    fail("no test ${name}")
  endif()
  math(EXPR index "${shard} - 1")
  string(MAKE_C_IDENTIFIER "${name}" key)
  if(NOT "GTEST_SHARD_INDEX=${index}" IN_LIST args_${key} OR NOT "GTEST_TOTAL_SHARDS=2" IN_LIST args_${key})
    fail("${name} is not GoogleTest's shard ${index} of two")
  endif()
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "the shards are wrong:${failures}")
endif()
file(REMOVE_RECURSE "${work}")
