# qm_module(NAME DIR DEPS ...): one object library from src/DIR/*.cpp.
# Components register themselves from static initialisers, so binaries take every
# object file of a module (object libraries), never just the referenced ones.
set(QM_MODULES "" CACHE INTERNAL "")

# QM_SKIP_MODULES: modules left out of this build tree (a half-written module elsewhere).
set(QM_SKIP_MODULES "" CACHE STRING "Modules to leave out of the build")

function(qm_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  if(name IN_LIST QM_SKIP_MODULES)
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_library(${name} OBJECT ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  set_property(TARGET ${name} PROPERTY QM_DIR ${dir})
  set(QM_MODULES ${QM_MODULES} ${name} CACHE INTERNAL "")
endfunction()

# Links every module's objects directly into TARGET.
function(qm_link_modules target)
  target_link_libraries(${target} PRIVATE ${QM_MODULES})
endfunction()
