# The desktop platform on SDL2 and SDL2_mixer, and the headless GL context
# that the simulator, the pixel tests and the benchmarks draw with.
if(EMSCRIPTEN)
  return()
endif()
find_package(SDL2 REQUIRED)
# Seen by the tests and benchmarks that link the headless context.
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_GLOBAL TRUE)

add_library(korvella_offscreen_gl STATIC "${CMAKE_CURRENT_LIST_DIR}/offscreen_gl.cpp")
target_link_libraries(korvella_offscreen_gl PUBLIC korvella_gl SDL2::SDL2)
korvella_strict_warnings(korvella_offscreen_gl)

if(KORVELLA_DESKTOP)
  find_package(SDL2_mixer REQUIRED)
  add_library(korvella_sdl STATIC
    "${CMAKE_CURRENT_LIST_DIR}/desktop.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/sdl_audio.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/sdl_accelerometer.cpp")
  target_link_libraries(korvella_sdl PUBLIC korvella_engine korvella_gl SDL2::SDL2 SDL2_mixer::SDL2_mixer)
  korvella_strict_warnings(korvella_sdl)
endif()
