# Writes the dynamic list of an engine library: its global data symbols that
# a program may write, without vtables and type information. Run before the
# library's link:
#   cmake -DNM=<nm> -DOBJECT_LIST=<file of object paths> -DOUT=<list> -P QvDynamicList.cmake
#
# The linker binds every symbol the list leaves out inside the library, so
# that the loader need not look it up at start-up: the functions, the
# vtables, VTTs, type_infos and their names, and every constant (read-only
# data, and data read-only once relocated), of which a program's copy could
# only duplicate the value. Writable data stays preemptible: a program's copy
# relocation of a variable must be the one object every library uses.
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
    execute_process(COMMAND "${NM}" --defined-only --extern-only --format=sysv ${chunk}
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
set(defined 0)
foreach(line IN LISTS lines)
  # "name|value|class|type|size|line|section"; other lines are headers.
  if(line MATCHES "^([^ |]+) *\\|[^|]*\\| *([BDRVGSCu]) *\\|[^|]*\\|[^|]*\\|[^|]*\\|(.*)$")
    set(name "${CMAKE_MATCH_1}")
    set(defined 1)
    string(STRIP "${CMAKE_MATCH_3}" section)
    # Writable once the library is loaded: data, bss, thread-local and
    # common storage, not .data.rel.ro.
    if(NOT name MATCHES "^_ZT[VTISC]" AND NOT section MATCHES "^\\.data\\.rel\\.ro"
       AND section MATCHES "^(\\.data|\\.bss|\\.tdata|\\.tbss|\\*COM\\*)")
      list(APPEND kept "${name}")
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES kept)
list(SORT kept)
list(JOIN kept ";\n  " body)
if(NOT defined)
  # Every engine library has its build stamps at least: nm read nothing.
  message(FATAL_ERROR "no data symbols in the objects of ${OBJECT_LIST}")
endif()
if(kept)
  set(content "{\n  ${body};\n};\n")
else()
  set(content "{\n};\n")
endif()
file(WRITE "${OUT}.tmp" "${content}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
