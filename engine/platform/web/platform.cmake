# The browser platform: Emscripten's html5 API, WebGL 1 and Web Audio, no SDL.
file(GLOB web_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.cpp")
add_library(korvella_web STATIC ${web_sources})
target_link_libraries(korvella_web PUBLIC korvella_engine korvella_gl)
korvella_strict_warnings(korvella_web)

# stb is header-only and lives in the host's /usr/include, which must not be
# searched whole (its libc headers are not Emscripten's): a folder holding
# only a link to stb stands in for it.
set(web_stb_root "${CMAKE_BINARY_DIR}/web-include")
if(NOT EXISTS "${web_stb_root}/stb")
  file(MAKE_DIRECTORY "${web_stb_root}")
  file(CREATE_LINK /usr/include/stb "${web_stb_root}/stb" SYMBOLIC)
endif()
# nlohmann's JSON, header-only too, the same way.
if(NOT EXISTS "${web_stb_root}/nlohmann")
  if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "nlohmann's JSON headers are missing: 'make setup' installs nlohmann-json3-dev")
  endif()
  file(CREATE_LINK /usr/include/nlohmann "${web_stb_root}/nlohmann" SYMBOLIC)
endif()
target_include_directories(korvella_engine SYSTEM PUBLIC "${web_stb_root}")

# The assets the native build generated, as assets/manifest.txt lists them
# (the folder also holds the build's own files), staged lighter for the
# download by web/stage_assets.sh, with the table of their lengths and
# digests (/assets/.manifest) that the game checks them by, then packed by
# web/pack_assets.py: the menu's files and the table first
# (web/start_files.txt, at either picture set), the rest in a package the page
# fetches while the menu plays. Both land under /assets (asset_packages.js).
set(KORVELLA_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH
  "The generated assets packed into the web build")
set(web_manifest "${CMAKE_SOURCE_DIR}/assets/manifest.txt")
set(web_packed_assets "${CMAKE_BINARY_DIR}/packed-assets")
set(web_packages "${CMAKE_BINARY_DIR}/packages")
set(web_start_list "${CMAKE_SOURCE_DIR}/web/start_files.txt")
set(web_stamp "${CMAKE_BINARY_DIR}/packed-assets.stamp")
if(EXISTS "${web_manifest}" AND EXISTS "${KORVELLA_WEB_ASSETS}/.generated")
  add_custom_command(OUTPUT "${web_stamp}"
    COMMAND bash "${CMAKE_SOURCE_DIR}/web/stage_assets.sh" "${web_manifest}"
      "${KORVELLA_WEB_ASSETS}" "${web_packed_assets}"
    COMMAND python3 "${CMAKE_SOURCE_DIR}/web/pack_assets.py" "${web_packed_assets}"
      "${web_start_list}" "${web_packages}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${web_stamp}"
    DEPENDS "${web_manifest}" "${KORVELLA_WEB_ASSETS}/.generated"
      "${CMAKE_SOURCE_DIR}/web/stage_assets.sh" "${CMAKE_SOURCE_DIR}/web/opaque_jpeg.py"
      "${CMAKE_SOURCE_DIR}/web/compressed_sound.py"
      "${CMAKE_SOURCE_DIR}/tools/assetgen/manifest.py"
      "${CMAKE_SOURCE_DIR}/web/pack_assets.py" "${web_start_list}"
    COMMENT "Staging the assets for the web build"
    VERBATIM)
else()
  # Empty packages: the game then shows its placeholders.
  message(WARNING "No generated assets in ${KORVELLA_WEB_ASSETS}: the web build packs none")
  file(WRITE "${web_packed_assets}/README" "The native build had generated no assets.\n")
  add_custom_command(OUTPUT "${web_stamp}"
    COMMAND python3 "${CMAKE_SOURCE_DIR}/web/pack_assets.py" "${web_packed_assets}"
      "${web_start_list}" "${web_packages}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${web_stamp}"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/pack_assets.py"
    VERBATIM)
endif()
add_custom_target(web_assets DEPENDS "${web_stamp}")
add_dependencies(korvella_web web_assets)

set(web_js_library "${CMAKE_CURRENT_LIST_DIR}/web_platform.js")
set(web_pre_js "${CMAKE_CURRENT_LIST_DIR}/asset_packages.js")
set(web_save_store_js "${CMAKE_CURRENT_LIST_DIR}/save_store.js")
target_link_options(korvella_web INTERFACE
  "SHELL:--js-library ${web_js_library}"
  -sMAX_WEBGL_VERSION=1
  -sMIN_WEBGL_VERSION=1
  # The renderer needs no WebGL extension: none is switched on, which spares
  # the phone asking for each of them as the context is made.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=[]
  # The packages are written into the file system from the page's side.
  -sFORCE_FILESYSTEM=1
  # Smaller than the default allocator, and no slower at the menu's start.
  -sMALLOC=emmalloc
  # The optimizer's passes again until the code stops shrinking.
  "-sBINARYEN_EXTRA_PASSES=--converge"
  "SHELL:--pre-js ${web_pre_js}"
  "SHELL:--pre-js ${web_save_store_js}")
# Relink when the page-side code or the staged assets change.
set_property(TARGET korvella_web APPEND PROPERTY INTERFACE_LINK_DEPENDS
  "${web_js_library}" "${web_pre_js}" "${web_save_store_js}")

# build-web/dist: everything a static web server needs.
add_custom_target(web_dist ALL
  COMMAND bash "${CMAKE_SOURCE_DIR}/web/make_dist.sh" "${CMAKE_BINARY_DIR}" "${CMAKE_BINARY_DIR}/dist"
  VERBATIM)
add_dependencies(web_dist korvella)
