# Writes the dynamic list of an engine library: its global data symbols,
# without vtables and type information. Run before the library's link:
#   cmake -DNM=<nm> -DOBJECT_LIST=<file of object paths> -DOUT=<list> -P QvDynamicList.cmake
#
# The linker binds every symbol the list leaves out inside the library, so
# that the loader need not look it up at start-up: the functions, and the
# vtables, VTTs, type_infos and their names, which a program's copy of them
# could only duplicate unchanged (type_infos compare by name). Other data
# stays preemptible: a program's copy relocation of a variable must be the
# one object every library uses.
file(STRINGS "${OBJECT_LIST}" objects)
set(symbols "")
set(chunk "")
set(count 0)
list(LENGTH objects total)
foreach(object IN LISTS objects)
  list(APPEND chunk "${object}")
  math(EXPR count "${count} + 1")
  list(LENGTH chunk size)
  if(size EQUAL 200 OR count EQUAL total)
    execute_process(COMMAND "${NM}" --defined-only --extern-only --format=posix ${chunk}
                    OUTPUT_VARIABLE out RESULT_VARIABLE res ERROR_VARIABLE err)
    if(NOT res EQUAL 0)
      message(FATAL_ERROR "nm failed: ${err}")
    endif()
    string(APPEND symbols "${out}")
    set(chunk "")
  endif()
endforeach()

string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(kept "")
foreach(line IN LISTS lines)
  # "name type value size"; an object's own header line ends in ':'.
  if(line MATCHES "^([^ ]+) [BDRVGSCu] ")
    set(name "${CMAKE_MATCH_1}")
    if(NOT name MATCHES "^_ZT[VTISC]")
      list(APPEND kept "${name}")
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES kept)
list(SORT kept)
list(JOIN kept ";\n  " body)
if(NOT kept)
  # Every engine library has its build stamps at least: nm read nothing.
  message(FATAL_ERROR "no data symbols in the objects of ${OBJECT_LIST}")
endif()
set(content "{\n  ${body};\n};\n")
file(WRITE "${OUT}.tmp" "${content}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
