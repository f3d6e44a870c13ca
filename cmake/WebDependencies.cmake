# The browser build's libraries (configured with emcmake; ./scripts/web does it). SDL2, Bullet,
# pugixml and SQLite are built for WebAssembly from Debian's source packages into
# CAB_RIDE_WEB_PREFIX (scripts/web-deps.sh); OpenAL, GLES 3 and fetch are emscripten's own; the
# header-only libraries are Debian's headers, each put on the include path by itself so the
# host's C library headers stay out of the web build.
set(CAB_RIDE_WEB_PREFIX "" CACHE PATH "Install prefix of the web build's libraries (scripts/web-deps.sh)")
if(NOT CAB_RIDE_WEB_PREFIX OR NOT EXISTS "${CAB_RIDE_WEB_PREFIX}/lib/libsqlite3.a")
  message(FATAL_ERROR "CAB_RIDE_WEB_PREFIX must name the web libraries' prefix (./scripts/web builds it); "
                      "got '${CAB_RIDE_WEB_PREFIX}'")
endif()
# emscripten's toolchain searches only its own sysroot unless told of other roots.
list(APPEND CMAKE_FIND_ROOT_PATH "${CAB_RIDE_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${CAB_RIDE_WEB_PREFIX}")

# The source-built SDL2 first: emscripten's own SDL2 port wants a download.
find_package(SDL2 CONFIG REQUIRED PATHS "${CAB_RIDE_WEB_PREFIX}" NO_DEFAULT_PATH)
find_package(pugixml CONFIG REQUIRED PATHS "${CAB_RIDE_WEB_PREFIX}" NO_DEFAULT_PATH)

function(cab_ride_web_library name file)
  set(path "${CAB_RIDE_WEB_PREFIX}/lib/${file}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "the web library ${path} is missing; remove ${CAB_RIDE_WEB_PREFIX} and run ./scripts/web again")
  endif()
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${path}")
endfunction()
cab_ride_web_library(cab_ride_web_sqlite libsqlite3.a)
cab_ride_web_library(cab_ride_web_bullet_dynamics libBulletDynamics.a)
cab_ride_web_library(cab_ride_web_bullet_collision libBulletCollision.a)
cab_ride_web_library(cab_ride_web_linear_math libLinearMath.a)

# Debian's header-only libraries, one folder each (linked into the build tree).
set(CAB_RIDE_WEB_HEADERS "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${CAB_RIDE_WEB_HEADERS}")
foreach(folder glm nlohmann CLI toml++ tweeny)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: scripts/deps.sh installs it")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${CAB_RIDE_WEB_HEADERS}/${folder}" SYMBOLIC)
endforeach()

add_library(cabride_deps INTERFACE)
target_include_directories(cabride_deps SYSTEM INTERFACE
  "${CAB_RIDE_WEB_HEADERS}" /usr/include/stb "${CAB_RIDE_WEB_PREFIX}/include"
  "${CAB_RIDE_WEB_PREFIX}/include/bullet")
target_link_libraries(cabride_deps INTERFACE
  SDL2::SDL2-static pugixml::pugixml cab_ride_web_sqlite
  cab_ride_web_bullet_dynamics cab_ride_web_bullet_collision cab_ride_web_linear_math)
target_compile_definitions(cabride_deps INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
# The command-line parser throws (for --help and bad options): exceptions stay on. Routines need
# no tail calls (they hand over through Routine::Resume), so older phone browsers run the game.
target_compile_options(cabride_deps INTERFACE -fexceptions)
target_link_options(cabride_deps INTERFACE -fexceptions -lopenal -sFETCH=1 -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sINITIAL_MEMORY=64MB)

# Debian ships stb's implementations as a host library only: the web build compiles them from
# the same headers.
set(CAB_RIDE_WEB_STB "${CMAKE_BINARY_DIR}/web-stb.c")
file(WRITE "${CAB_RIDE_WEB_STB}.in" "#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n"
  "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_image.h>\n#include <stb_image_write.h>\n#include <stb_truetype.h>\n")
configure_file("${CAB_RIDE_WEB_STB}.in" "${CAB_RIDE_WEB_STB}" COPYONLY)
add_library(cab_ride_web_stb STATIC "${CAB_RIDE_WEB_STB}")
target_include_directories(cab_ride_web_stb SYSTEM PRIVATE /usr/include/stb)
target_link_libraries(cabride_deps INTERFACE cab_ride_web_stb)
