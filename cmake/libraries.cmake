find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# glm, nlohmann-json and CLI11 are header-only, and on the system's include path.
pkg_check_modules(EngineLibraries REQUIRED IMPORTED_TARGET
    sdl2 egl glesv2 bullet openal freetype2 harfbuzz raqm stb libzip spdlog)
pkg_check_modules(PlatformLibraries REQUIRED IMPORTED_TARGET sqlite3 libcurl cpp-httplib)
