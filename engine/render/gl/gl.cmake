# The GL ES 2 / WebGL 1 renderer. On the desktop it links libGLESv2, whose
# entry points also serve a desktop GL 2.1 context; under Emscripten -lGL.
add_library(korvella_gl STATIC
  "${CMAKE_CURRENT_LIST_DIR}/gl_renderer.cpp")
target_link_libraries(korvella_gl PUBLIC korvella_engine)
korvella_strict_warnings(korvella_gl)
if(EMSCRIPTEN)
  target_link_options(korvella_gl PUBLIC -lGL)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(KORVELLA_GLES REQUIRED IMPORTED_TARGET GLOBAL glesv2)
  target_link_libraries(korvella_gl PUBLIC PkgConfig::KORVELLA_GLES)
endif()

# The headless GL context that shots, pixel tests and benchmarks draw with:
# SDL's offscreen driver over EGL, in the native build only.
if(NOT EMSCRIPTEN)
  find_package(SDL2 REQUIRED)
  # Seen by the tests and benchmarks that link the headless context.
  set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_GLOBAL TRUE)
  add_library(korvella_offscreen_gl STATIC "${CMAKE_CURRENT_LIST_DIR}/offscreen_gl.cpp")
  target_link_libraries(korvella_offscreen_gl PUBLIC korvella_gl SDL2::SDL2)
  korvella_strict_warnings(korvella_offscreen_gl)
endif()

# Gives a target the renderer and the headless GL context.
function(korvella_link_offscreen_gl target)
  if(EMSCRIPTEN)
    return()
  endif()
  target_link_libraries(${target} PRIVATE korvella_gl korvella_offscreen_gl)
endfunction()
