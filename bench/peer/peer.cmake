# The side-by-side programs measured against the peer engine. They stay out
# of the default build: bench/peer/run.sh configures its build directory with
#   -DCMAKE_PROJECT_korvella_INCLUDE=<this file>
# which comes in at the root's project() call, before any target exists, so
# the targets are added once the root directory has been read.
set(KORVELLA_PEER_DIR "${CMAKE_CURRENT_LIST_DIR}")

function(korvella_add_peer_targets)
  if(NOT TARGET korvella_sdl)
    message(WARNING "korvella-peer needs the desktop platform (KORVELLA_DESKTOP)")
    return()
  endif()
  add_executable(korvella-peer "${KORVELLA_PEER_DIR}/peer_window.cpp")
  target_link_libraries(korvella-peer PRIVATE korvella_game korvella_sdl korvella_sim)
  korvella_strict_warnings(korvella-peer)
endfunction()

cmake_language(DEFER CALL korvella_add_peer_targets)
