# The program's libraries, from the bottom up.
#
# quillmere_platform: everything in src/platform/ (display engine, input, sound, storage,
# back end and the other device services). It alone sees SDL and SQLite: they are linked
# PRIVATE, so their headers are not on the include path of anything above it, and an SDL
# include anywhere else in src/ fails to build. It compiles with only src/platform/ on its
# include path (through build/layers/platform), so an include of the game from the engine
# fails to build too.
#
# quillmere_game: every other source in src/ but main.cpp, over quillmere_platform.
#
# Both glob their sources, so new files build without edits here.

file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/*.cpp")
set(PLATFORM_INCLUDE_ROOT "${CMAKE_BINARY_DIR}/layers/platform")
file(MAKE_DIRECTORY "${PLATFORM_INCLUDE_ROOT}")
if(NOT EXISTS "${PLATFORM_INCLUDE_ROOT}/platform")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/platform" "${PLATFORM_INCLUDE_ROOT}/platform" SYMBOLIC)
endif()

add_library(quillmere_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(quillmere_platform
    PRIVATE "${PLATFORM_INCLUDE_ROOT}"
    INTERFACE "${CMAKE_SOURCE_DIR}/src")
target_compile_definitions(quillmere_platform PUBLIC
    QUILLMERE_ASSET_DIR="${QUILLMERE_ASSET_DIR}"
    QUILLMERE_DATA_DIR="${QUILLMERE_DATA_DIR}"
    QUILLMERE_VERSION="${PROJECT_VERSION}")
target_link_libraries(quillmere_platform
    PUBLIC nlohmann_json::nlohmann_json pugixml::pugixml
    PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::STB PkgConfig::PNG SQLite::SQLite3
        PkgConfig::HTTPLIB Threads::Threads)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp")
list(REMOVE_ITEM GAME_SOURCES ${PLATFORM_SOURCES} "${CMAKE_SOURCE_DIR}/src/main.cpp")
add_library(quillmere_game STATIC ${GAME_SOURCES})
target_include_directories(quillmere_game PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(quillmere_game PUBLIC quillmere_platform nlohmann_json::nlohmann_json)

# The name the whole program's code went by before the split; tools and tests may still use it.
add_library(quillmere_core ALIAS quillmere_game)
