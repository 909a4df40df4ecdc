# One library per layer folder.
#
# Every layer is included by its folder name ("engine/model/glyph/Glyph.h",
# "model/...") through a private include root that holds a link to that
# folder alone. A target therefore sees the headers of its own layer and of
# the layers it links, and an include of a layer above it fails to build.

set(BRAXEL_INCLUDE_ROOTS "${CMAKE_BINARY_DIR}/include-roots")

function(braxel_include_root layer out_dir)
  set(root "${BRAXEL_INCLUDE_ROOTS}/${layer}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${layer}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${layer}" "${root}/${layer}" SYMBOLIC)
  endif()
  set(${out_dir} "${root}" PARENT_SCOPE)
endfunction()

# braxel_layer(<layer> [QT] [WHOLE] [LINKS targets...] [EXCLUDE regexes...])
# Builds braxel_<layer> from every .cpp under the layer folder (tests live in
# tests/, so nothing here is a test). With no sources yet it is an interface
# target, so callers can link it before the layer has code.
# WHOLE: the layer's object kinds register themselves from static
# initialisers, so every program that links the layer takes all of its
# objects, not only those it happens to reference.
function(braxel_layer layer)
  cmake_parse_arguments(ARG "QT;WHOLE" "" "LINKS;EXCLUDE" ${ARGN})
  set(dir "${CMAKE_SOURCE_DIR}/${layer}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${dir}/*.h")
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ex}")
    list(FILTER headers EXCLUDE REGEX "${ex}")
  endforeach()
  braxel_include_root(${layer} inc)
  string(REPLACE "/" "_" target "braxel_${layer}")
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC "${inc}")
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    if(ARG_QT)
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
    endif()
    if(ARG_WHOLE)
      add_library(${target}_whole INTERFACE)
      target_link_libraries(${target}_whole INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
      add_library(braxel::${layer} ALIAS ${target}_whole)
      return()
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${inc}")
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
  add_library(braxel::${layer} ALIAS ${target})
endfunction()
