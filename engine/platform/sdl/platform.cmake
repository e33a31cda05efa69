# The desktop platform on SDL2 and SDL2_mixer (SDL2 itself is found with the
# GL renderer's headless context, engine/render/gl/gl.cmake).
if(EMSCRIPTEN)
  return()
endif()

if(KORVELLA_DESKTOP)
  find_package(SDL2_mixer REQUIRED)
  add_library(korvella_sdl STATIC
    "${CMAKE_CURRENT_LIST_DIR}/desktop.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/sdl_audio.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/sdl_accelerometer.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/save_folder.cpp")
  target_link_libraries(korvella_sdl PUBLIC korvella_engine korvella_file_store korvella_gl SDL2::SDL2
    SDL2_mixer::SDL2_mixer)
  korvella_strict_warnings(korvella_sdl)
endif()
