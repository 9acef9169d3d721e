# What every target is compiled with: the include root and the precompiled header.
add_library(kerbside_common INTERFACE)
target_include_directories(kerbside_common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(kerbside_common INTERFACE GLM_FORCE_CTOR_INIT)
target_link_libraries(kerbside_common INTERFACE fmt::fmt Threads::Threads)

set(KERBSIDE_PRECOMPILED
    <algorithm> <array> <chrono> <cmath> <coroutine> <deque> <functional> <map> <memory> <optional> <set> <span>
    <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/game_folders.txt KERBSIDE_GAME_FOLDERS REGEX "^[a-z_]+$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/game_folders.txt)

add_custom_target(check_includes ALL
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/check_includes.sh
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/src
    COMMENT "Checking that includes point one way")

# kerbside_sources(<variable> <folder>): every source under the folder.
function(kerbside_sources variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# kerbside_library(<name> <folder> [USES <lower layers>...] [HIDES <third-party libraries>...])
# A library that hides third-party code is compiled with that code's flags, so it precompiles its
# own header; the others share one.
function(kerbside_library name folder)
    cmake_parse_arguments(arg "" "" "USES;HIDES" ${ARGN})
    kerbside_sources(sources ${folder})
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${arg_USES})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC kerbside_common ${arg_USES} PRIVATE ${arg_HIDES})
    if(arg_HIDES)
        target_precompile_headers(${name} PRIVATE ${KERBSIDE_PRECOMPILED})
    else()
        target_precompile_headers(${name} REUSE_FROM kerbside_precompiled)
    endif()
endfunction()

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(kerbside_precompiled OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_link_libraries(kerbside_precompiled PUBLIC kerbside_common)
target_precompile_headers(kerbside_precompiled PRIVATE ${KERBSIDE_PRECOMPILED})
add_dependencies(kerbside_precompiled check_includes)
