# The program's libraries, one per layer, from the bottom up. Each links only the one below.
#
#   quillmere_platform  src/platform/            display engine, input, sound, storage, back end
#                                                and the other device services
#   quillmere_base      src/base/                data tables and their checks, event bus, delay
#                                                clock, safe list, layers, settings, balance, ...
#   quillmere_world     src/world/, src/actors/  the floors and the figures on them: the floor
#                                                holds and spawns the figures, the figures walk
#                                                the floor, so the two folders are one layer. It
#                                                reaches the layers above only through the small
#                                                interfaces it declares (world/WorldParty.h,
#                                                WorldHud.h, ..., actors/EquipmentOwner.h)
#   quillmere_game      src/player/, src/interface/, src/services/, src/app/  the player's things,
#                                                the panels, the services and the program's top;
#                                                its include path is still the whole of src/
#
# A layer compiles with only its own folders and those below on its include path: each gets an
# include root under build/layers/<layer>/ holding links to exactly those folders. An include of
# a higher layer's header therefore fails to build ("fatal error: player/Inventory.h: No such
# file or directory"). The root is PUBLIC, so a layer above sees the layers below it.
#
# quillmere_platform alone sees SDL and SQLite: they are linked PRIVATE, so their headers are not
# on the include path of anything above it, and an SDL include anywhere else fails to build.
#
# Each library globs its folders, so new files build without edits here.

# A layer's include root: build/layers/<layer>/<folder> links to src/<folder> for each folder.
function(quillmere_layer_root layer out)
    set(root "${CMAKE_BINARY_DIR}/layers/${layer}")
    file(MAKE_DIRECTORY "${root}")
    foreach(folder IN LISTS ARGN)
        if(NOT EXISTS "${root}/${folder}")
            file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
        endif()
    endforeach()
    set(${out} "${root}" PARENT_SCOPE)
endfunction()

# The sources of a layer's own folders.
function(quillmere_layer_sources out)
    set(sources "")
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

quillmere_layer_sources(PLATFORM_SOURCES platform)
quillmere_layer_root(platform PLATFORM_INCLUDE_ROOT platform)
add_library(quillmere_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(quillmere_platform PUBLIC "${PLATFORM_INCLUDE_ROOT}")
target_compile_definitions(quillmere_platform PUBLIC
    QUILLMERE_ASSET_DIR="${QUILLMERE_ASSET_DIR}"
    QUILLMERE_DATA_DIR="${QUILLMERE_DATA_DIR}"
    QUILLMERE_VERSION="${PROJECT_VERSION}")
target_link_libraries(quillmere_platform
    PUBLIC nlohmann_json::nlohmann_json pugixml::pugixml
    PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::STB PkgConfig::PNG SQLite::SQLite3
        PkgConfig::HTTPLIB Threads::Threads)

quillmere_layer_sources(BASE_SOURCES base)
quillmere_layer_root(base BASE_INCLUDE_ROOT platform base)
add_library(quillmere_base STATIC ${BASE_SOURCES})
target_include_directories(quillmere_base PUBLIC "${BASE_INCLUDE_ROOT}")
target_link_libraries(quillmere_base PUBLIC quillmere_platform)

quillmere_layer_sources(WORLD_SOURCES world actors)
quillmere_layer_root(world WORLD_INCLUDE_ROOT platform base world actors)
add_library(quillmere_world STATIC ${WORLD_SOURCES})
target_include_directories(quillmere_world PUBLIC "${WORLD_INCLUDE_ROOT}")
target_link_libraries(quillmere_world PUBLIC quillmere_base)

quillmere_layer_sources(GAME_SOURCES player interface services app)
add_library(quillmere_game STATIC ${GAME_SOURCES})
target_include_directories(quillmere_game PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(quillmere_game PUBLIC quillmere_world)

# The layer libraries alone, without the tests: CI builds this first, so an upward include
# fails the build before anything else runs.
add_custom_target(quillmere_layers DEPENDS quillmere_platform quillmere_base quillmere_world quillmere_game)

# The name the whole program's code went by before the split; tools and tests may still use it.
add_library(quillmere_core ALIAS quillmere_game)
