# The browser build's two programs, linked from the same objects:
#   cab-ride.js  the command-line game under node, reading and writing the host's files directly
#                (the node runs of the headless scenarios and the driver use it);
#   index.html   the page: the data folder and the interface font preloaded, saved progress and
#                settings on IndexedDB (web/page-pre.js).
target_link_options(cab-ride PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# The interface font, cut down to the characters the game's texts use (web/subset-font.py).
set(CAB_RIDE_WEB_FONT_DIR "${CMAKE_BINARY_DIR}/web-font")
set(CAB_RIDE_FONT_SOURCE_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVu Sans is")
# Debian's python, which has Debian's font tools (another python3 on the PATH may lack them).
find_program(CAB_RIDE_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(CAB_RIDE_WEB_PYTHON python3 REQUIRED)
file(GLOB_RECURSE CAB_RIDE_TEXT_SOURCES CONFIGURE_DEPENDS src/*.cpp src/*.h data/*)
add_custom_command(
  OUTPUT "${CAB_RIDE_WEB_FONT_DIR}/DejaVuSans.ttf" "${CAB_RIDE_WEB_FONT_DIR}/DejaVuSans-Bold.ttf"
  COMMAND "${CAB_RIDE_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/web/subset-font.py" --out "${CAB_RIDE_WEB_FONT_DIR}"
          --fonts "${CAB_RIDE_FONT_SOURCE_DIR}/DejaVuSans.ttf" "${CAB_RIDE_FONT_SOURCE_DIR}/DejaVuSans-Bold.ttf"
          --texts "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/data"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/subset-font.py" ${CAB_RIDE_TEXT_SOURCES}
  COMMENT "Cutting the interface font down to the game's characters")
add_custom_target(cab-ride-web-font DEPENDS "${CAB_RIDE_WEB_FONT_DIR}/DejaVuSans.ttf")

add_executable(cab-ride-page src/main.cpp)
target_link_libraries(cab-ride-page PRIVATE cabride_game)
cab_ride_warnings(cab-ride-page)
add_dependencies(cab-ride-page cab-ride-web-font)
set_target_properties(cab-ride-page PROPERTIES OUTPUT_NAME index SUFFIX .html)
target_link_options(cab-ride-page PRIVATE
  -sENVIRONMENT=web -lidbfs.js -sMINIFY_HTML=0
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page-shell.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page-pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${CAB_RIDE_WEB_FONT_DIR}@${CAB_RIDE_FONT_SOURCE_DIR}")
set_property(TARGET cab-ride-page APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html"
  "${CMAKE_SOURCE_DIR}/web/page-shell.js" "${CMAKE_SOURCE_DIR}/web/page-pre.js")
