# The simulator: script runner, virtual clock, and headless shots.
file(GLOB sim_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.cpp")
add_library(korvella_sim STATIC ${sim_sources})
target_link_libraries(korvella_sim PUBLIC korvella_engine)
if(COMMAND korvella_link_offscreen_gl)
  korvella_link_offscreen_gl(korvella_sim)
endif()
