# The layers of src/ and what each uses directly, read from src/layers.txt, the table
# scripts/check-layers reads too. A layer's library links exactly the layers the table gives
# it and sees the headers of only itself and the layers below it: each layer is given a folder
# of links, one to each of those, as its include directory, so an include the table forbids
# does not compile.

set(metalcalc_layer_table ${PROJECT_SOURCE_DIR}/src/layers.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${metalcalc_layer_table})
set(metalcalc_layer_headers ${PROJECT_BINARY_DIR}/layer_headers)
file(REMOVE_RECURSE ${metalcalc_layer_headers})  # no link left from an older table

file(STRINGS ${metalcalc_layer_table} metalcalc_table_lines)
foreach(line IN LISTS metalcalc_table_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([a-z0-9_]+):(.*)$")
    message(FATAL_ERROR "${metalcalc_layer_table}: not \"layer: what it uses\": ${line}")
  endif()
  set(layer ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" uses)
  string(REGEX REPLACE "[ \t]+" ";" uses "${uses}")
  if(DEFINED METALCALC_LAYER_${layer}_BELOW)
    message(FATAL_ERROR "${metalcalc_layer_table}: ${layer} is listed twice")
  endif()
  # Listed from the bottom up, so the table has no cycle and what a layer uses is known.
  set(below ${layer})
  foreach(used IN LISTS uses)
    if(NOT DEFINED METALCALC_LAYER_${used}_BELOW)
      message(FATAL_ERROR "${metalcalc_layer_table}: ${layer} uses ${used}, which is not listed above it")
    endif()
    list(APPEND below ${METALCALC_LAYER_${used}_BELOW})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set(METALCALC_LAYER_${layer}_USES ${uses})
  set(METALCALC_LAYER_${layer}_BELOW ${below})

  file(MAKE_DIRECTORY ${metalcalc_layer_headers}/${layer})
  foreach(seen IN LISTS below)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${seen} ${metalcalc_layer_headers}/${layer}/${seen}
         SYMBOLIC)
  endforeach()
endforeach()

function(metalcalc_check_layer layer)
  if(NOT DEFINED METALCALC_LAYER_${layer}_BELOW)
    message(FATAL_ERROR "src/${layer} is not a layer of ${metalcalc_layer_table}")
  endif()
endfunction()

# metalcalc_layer(<layer> [INTERFACE] SOURCES <files>... [LIBRARIES <PUBLIC|PRIVATE libs>...])
# The layer's library, named as its folder, linking the layers the table gives it and the
# external libraries named after LIBRARIES (with their PUBLIC or PRIVATE). INTERFACE makes a
# library of headers only.
function(metalcalc_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "INTERFACE" "" "SOURCES;LIBRARIES")
  metalcalc_check_layer(${layer})
  if(arg_INTERFACE)
    add_library(${layer} INTERFACE)
    target_include_directories(${layer} INTERFACE ${metalcalc_layer_headers}/${layer})
    target_link_libraries(${layer} INTERFACE ${METALCALC_LAYER_${layer}_USES})
  else()
    add_library(${layer} STATIC ${arg_SOURCES})
    target_include_directories(${layer} PUBLIC ${metalcalc_layer_headers}/${layer})
    target_link_libraries(${layer} PUBLIC ${METALCALC_LAYER_${layer}_USES})
  endif()
  if(arg_LIBRARIES)
    target_link_libraries(${layer} ${arg_LIBRARIES})
  endif()
endfunction()

# metalcalc_layer_part(<layer> <target> SOURCES <files>... LIBRARIES <PUBLIC|PRIVATE libs>...)
# One of several libraries a layer is made of (the program's commands and windows): it sees
# the layer's headers and may link any layer below it, besides other parts and external
# libraries.
function(metalcalc_layer_part layer target)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LIBRARIES")
  metalcalc_check_layer(${layer})
  foreach(library IN LISTS arg_LIBRARIES)
    if(DEFINED METALCALC_LAYER_${library}_BELOW
       AND (library STREQUAL layer OR NOT library IN_LIST METALCALC_LAYER_${layer}_BELOW))
      message(FATAL_ERROR "${target} of src/${layer} links ${library}, which is not below it in ${metalcalc_layer_table}")
    endif()
  endforeach()
  add_library(${target} STATIC ${arg_SOURCES})
  target_include_directories(${target} PUBLIC ${metalcalc_layer_headers}/${layer})
  target_link_libraries(${target} ${arg_LIBRARIES})
endfunction()
