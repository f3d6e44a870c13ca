# Every library the game uses, all from Debian's packages (scripts/deps.sh installs them).
# Only the implementation files under src/platform include their headers.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(glm CONFIG REQUIRED)
find_package(OpenAL REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(SQLite3 REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(tomlplusplus CONFIG REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

add_library(cabride_deps INTERFACE)
target_link_libraries(cabride_deps INTERFACE
  glm::glm SQLite::SQLite3 nlohmann_json::nlohmann_json tomlplusplus::tomlplusplus
  SDL2::SDL2 PkgConfig::EPOXY OpenAL::OpenAL PkgConfig::BULLET pugixml::pugixml CURL::libcurl
  PkgConfig::STB CLI11::CLI11 Threads::Threads)
# Single-precision Bullet only: the double build changes btScalar and its binary interface.
target_compile_definitions(cabride_deps INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
