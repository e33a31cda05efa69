# The simulator: script runner, virtual clock, and headless shots.
file(GLOB sim_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.cpp")
add_library(korvella_sim STATIC ${sim_sources})
target_link_libraries(korvella_sim PUBLIC korvella_engine korvella_file_store)
korvella_strict_warnings(korvella_sim)
if(COMMAND korvella_link_offscreen_gl)
  korvella_link_offscreen_gl(korvella_sim)
endif()
# stb is third-party C in headers; its own warnings are not ours to fix.
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/png_file.cpp"
  PROPERTIES COMPILE_OPTIONS "-Wno-unused-function;-Wno-missing-field-initializers;-Wno-sign-compare;-Wno-unused-but-set-variable;-Wno-type-limits")
