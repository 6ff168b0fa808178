# Tests and benchmarks. The test binaries are sorted by what a test links: each test file goes
# to the binary of the highest layer it includes (cmake/QuillmereLayers.cmake), counting what
# the tests' own headers and the support helpers it uses include in turn:
#
#   unit         quillmere_platform_tests     tests that need only src/platform/
#   unit         quillmere_base_tests         ... src/base/ and below
#   unit         quillmere_world_tests        ... src/world/, src/actors/ and below
#   unit         quillmere_game_tests         ... the layers above, on stand-ins: no whole game
#   integration  quillmere_integration_tests  tests/integration/**, and every test that builds a
#                                             whole game: it includes the program's top
#                                             (app/Game.h, Director, Launcher, Main, AreaChanges)
#                                             or a helper that does (support/GameHarness.h, ...)
#   bench        quillmere_bench              bench/**, run once each as a smoke test
#
# Each binary links only its layer's library, so a test sorted low that includes a higher
# header does not build. tests/support/ is split the same way: each helper goes to the support
# library of the layer it needs (quillmere_test_support_platform, _base, _world, and
# quillmere_test_support for the whole game), each linking the one below. The target
# `quillmere_tests` builds every unit binary. tests/fuzz/ holds the fuzz targets instead
# (cmake/QuillmereFuzz.cmake, fuzz preset). `ctest -L unit` (or integration, bench) runs one
# label. The sorting is redone at every configure (`cmake --preset ...`).
include(GoogleTest)

# A sanitizer build runs the whole-game tests several times slower: it gets three times as long.
if(QUILLMERE_SANITIZE)
    set(QUILLMERE_TIMEOUT_FACTOR 3)
else()
    set(QUILLMERE_TIMEOUT_FACTOR 1)
endif()
math(EXPR QUILLMERE_UNIT_TIMEOUT_DEFAULT "60 * ${QUILLMERE_TIMEOUT_FACTOR}")
math(EXPR QUILLMERE_INTEGRATION_TIMEOUT_DEFAULT "180 * ${QUILLMERE_TIMEOUT_FACTOR}")
set(QUILLMERE_UNIT_TIMEOUT ${QUILLMERE_UNIT_TIMEOUT_DEFAULT} CACHE STRING "Seconds a unit test may take")
set(QUILLMERE_INTEGRATION_TIMEOUT ${QUILLMERE_INTEGRATION_TIMEOUT_DEFAULT} CACHE STRING
    "Seconds an integration test may take")
set(QUILLMERE_BENCH_TIMEOUT 300 CACHE STRING "Seconds the benchmark smoke run may take")
# No display and no sound device in tests: one variable by ENVIRONMENT, the other by
# ENVIRONMENT_MODIFICATION, as gtest_discover_tests cannot pass a list as a property.
set(QUILLMERE_TEST_ENVIRONMENT ENVIRONMENT SDL_VIDEODRIVER=dummy
    ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy)

# The layers a test can link, from the bottom up, and the library of each. Without a world
# library of its own the world and the actors are part of quillmere_game.
set(QUILLMERE_TEST_LEVELS platform base world game)
set(QUILLMERE_TEST_LIBRARY_platform quillmere_platform)
set(QUILLMERE_TEST_LIBRARY_base quillmere_base)
if(TARGET quillmere_world)
    set(QUILLMERE_TEST_LIBRARY_world quillmere_world)
else()
    set(QUILLMERE_TEST_LIBRARY_world quillmere_game)
endif()
set(QUILLMERE_TEST_LIBRARY_game quillmere_game)
# The layer of each folder of src/, as an index into QUILLMERE_TEST_LEVELS.
set(QUILLMERE_FOLDER_LEVEL_platform 0)
set(QUILLMERE_FOLDER_LEVEL_base 1)
set(QUILLMERE_FOLDER_LEVEL_world 2)
set(QUILLMERE_FOLDER_LEVEL_actors 2)
set(QUILLMERE_FOLDER_LEVEL_player 3)
set(QUILLMERE_FOLDER_LEVEL_interface 3)
set(QUILLMERE_FOLDER_LEVEL_services 3)
set(QUILLMERE_FOLDER_LEVEL_app 3)
# The program's top: a file that includes one of these builds a whole game.
set(QUILLMERE_WHOLE_GAME_HEADERS app/Game.h app/Director.h app/Launcher.h app/Main.h
    app/AreaChanges.h)

# What a test file (or a support helper) needs: the highest layer it includes and whether it
# builds a whole game. It follows the quoted includes through the headers under tests/, and
# from a support helper's header to its source, whose code the test links.
function(quillmere_test_needs source out_level out_whole)
    set(level 0)
    set(whole FALSE)
    set(queue "${source}")
    set(seen "")
    while(queue)
        list(POP_FRONT queue file)
        if(file IN_LIST seen)
            continue()
        endif()
        list(APPEND seen "${file}")
        get_filename_component(directory "${file}" DIRECTORY)
        file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
            if(EXISTS "${directory}/${included}" AND NOT IS_DIRECTORY "${directory}/${included}")
                cmake_path(ABSOLUTE_PATH included BASE_DIRECTORY "${directory}" NORMALIZE
                    OUTPUT_VARIABLE local)
                list(APPEND queue "${local}")
            elseif(EXISTS "${CMAKE_SOURCE_DIR}/tests/${included}"
                   AND NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/tests/${included}")
                list(APPEND queue "${CMAKE_SOURCE_DIR}/tests/${included}")
                string(REGEX REPLACE "\\.h$" ".cpp" helper "${CMAKE_SOURCE_DIR}/tests/${included}")
                if(included MATCHES "^support/" AND EXISTS "${helper}")
                    list(APPEND queue "${helper}")
                endif()
            elseif(included MATCHES "^([^/]+)/")
                set(folder_level "${QUILLMERE_FOLDER_LEVEL_${CMAKE_MATCH_1}}")
                if(folder_level GREATER level)
                    set(level ${folder_level})
                endif()
                if(included IN_LIST QUILLMERE_WHOLE_GAME_HEADERS)
                    set(whole TRUE)
                endif()
            endif()
        endforeach()
    endwhile()
    # An edited include sorts the file again at the next build.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${seen})
    set(${out_level} ${level} PARENT_SCOPE)
    set(${out_whole} ${whole} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE SUPPORT_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/support/*.cpp")
file(GLOB_RECURSE ALL_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/*.cpp")
list(REMOVE_ITEM ALL_TEST_SOURCES ${SUPPORT_SOURCES})
foreach(level IN LISTS QUILLMERE_TEST_LEVELS)
    set(SUPPORT_SOURCES_${level} "")
    set(UNIT_TEST_SOURCES_${level} "")
endforeach()
set(INTEGRATION_TEST_SOURCES "")
foreach(source IN LISTS SUPPORT_SOURCES)
    quillmere_test_needs("${source}" level whole)
    list(GET QUILLMERE_TEST_LEVELS ${level} level_name)
    list(APPEND SUPPORT_SOURCES_${level_name} "${source}")
endforeach()
foreach(source IN LISTS ALL_TEST_SOURCES)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}/tests" "${source}")
    if(relative MATCHES "^fuzz/")
        continue()  # the fuzz targets (cmake/QuillmereFuzz.cmake)
    endif()
    if(relative MATCHES "^server/")
        continue()  # the server's tests (below)
    endif()
    quillmere_test_needs("${source}" level whole)
    if(relative MATCHES "^integration/" OR whole)
        list(APPEND INTEGRATION_TEST_SOURCES "${source}")
    else()
        list(GET QUILLMERE_TEST_LEVELS ${level} level_name)
        list(APPEND UNIT_TEST_SOURCES_${level_name} "${source}")
    endif()
endforeach()

# The fixtures and helpers (data and scratch folders, the world builder and its stand-ins, the
# game harness), one library per layer, each on the one below. The whole game's keeps the old
# name: the benchmarks and the server's tests link it.
set(below "")
foreach(level IN LISTS QUILLMERE_TEST_LEVELS)
    if(level STREQUAL "game")
        set(support quillmere_test_support)
    else()
        set(support quillmere_test_support_${level})
    endif()
    if(SUPPORT_SOURCES_${level})
        add_library(${support} STATIC ${SUPPORT_SOURCES_${level}})
        set(scope PUBLIC)
    else()
        add_library(${support} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_link_libraries(${support} ${scope} ${below} ${QUILLMERE_TEST_LIBRARY_${level}})
    if(below STREQUAL "")
        target_include_directories(${support} ${scope} "${CMAKE_SOURCE_DIR}/tests")
        target_link_libraries(${support} ${scope} GTest::gtest GTest::gmock)
        add_dependencies(${support} assets)
    endif()
    set(QUILLMERE_TEST_SUPPORT_${level} ${support})
    set(below ${support})
endforeach()

# A test binary for one label. Tests of platform code may use SDL and stb directly.
function(quillmere_test_binary name support label timeout)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE ${support} GTest::gtest_main assetkit
        PkgConfig::SDL2 PkgConfig::STB)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${label} TIMEOUT ${timeout} ${QUILLMERE_TEST_ENVIRONMENT})
endfunction()

# `quillmere_tests` builds every unit binary.
add_custom_target(quillmere_tests)
foreach(level IN LISTS QUILLMERE_TEST_LEVELS)
    if(UNIT_TEST_SOURCES_${level})
        quillmere_test_binary(quillmere_${level}_tests ${QUILLMERE_TEST_SUPPORT_${level}} unit
            ${QUILLMERE_UNIT_TIMEOUT} ${UNIT_TEST_SOURCES_${level}})
        add_dependencies(quillmere_tests quillmere_${level}_tests)
    endif()
endforeach()
if(INTEGRATION_TEST_SOURCES)
    quillmere_test_binary(quillmere_integration_tests quillmere_test_support integration
        ${QUILLMERE_INTEGRATION_TIMEOUT} ${INTEGRATION_TEST_SOURCES})
endif()
set(sorted "")
foreach(level IN LISTS QUILLMERE_TEST_LEVELS)
    list(LENGTH UNIT_TEST_SOURCES_${level} count)
    string(APPEND sorted "${count} ${level}, ")
endforeach()
list(LENGTH INTEGRATION_TEST_SOURCES count)
message(STATUS "Test files: ${sorted}${count} whole game (integration)")

# Benchmarks (Google Benchmark); CTest runs one iteration of each as a smoke test.
file(GLOB_RECURSE BENCH_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/*.cpp")
if(BENCH_SOURCES)
    add_executable(quillmere_bench ${BENCH_SOURCES})
    target_include_directories(quillmere_bench PRIVATE "${CMAKE_SOURCE_DIR}/bench")
    # The whole-game benchmarks start the game as the tests do (support/GameHarness); the
    # binary's own main fails the run when a benchmark reports an error.
    target_link_libraries(quillmere_bench PRIVATE quillmere_test_support benchmark::benchmark
        PkgConfig::SDL2)
    add_dependencies(quillmere_bench assets)
    add_test(NAME bench_smoke COMMAND quillmere_bench --benchmark_min_time=0 --benchmark_repetitions=1)
    set_tests_properties(bench_smoke PROPERTIES LABELS bench TIMEOUT ${QUILLMERE_BENCH_TIMEOUT}
        ${QUILLMERE_TEST_ENVIRONMENT})
endif()

# The raid as a person plays it, through the program's own headless script runner: title,
# hub, the dungeon door, the party's walk, the panel, Sandy Caverns (tests/scripts/raid.txt).
# It runs in a fresh folder each time; the pictures stay in build/<preset>/headless-raid/.
add_test(NAME headless_raid_script
    COMMAND sh -c "rm -rf headless-raid && mkdir headless-raid && cd headless-raid && \"$0\" --headless --seed 20261229 --save-dir save --script \"$1\""
        $<TARGET_FILE:quillmere> ${CMAKE_SOURCE_DIR}/tests/scripts/raid.txt
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(headless_raid_script PROPERTIES LABELS integration
    TIMEOUT ${QUILLMERE_INTEGRATION_TIMEOUT} ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The king's floor as a player who ascended once reaches it (tests/scripts/king.txt): the
# save folder starts with tests/scripts/king-save.json; the pictures stay in
# build/<preset>/headless-king/.
add_test(NAME headless_king_script
    COMMAND sh -c "rm -rf headless-king && mkdir -p headless-king/save && cp \"$2\" headless-king/save/quillmeretest.json && cd headless-king && \"$0\" --headless --seed 20261229 --save-dir save --script \"$1\""
        $<TARGET_FILE:quillmere> ${CMAKE_SOURCE_DIR}/tests/scripts/king.txt
        ${CMAKE_SOURCE_DIR}/tests/scripts/king-save.json
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(headless_king_script PROPERTIES LABELS integration
    TIMEOUT ${QUILLMERE_INTEGRATION_TIMEOUT} ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The back-end store's recovery as a person meets it: a first run makes the account, the
# account file is then cut to its first page, and the second run restores it from its copy
# and says so (tests/scripts/store-first.txt, store-restored.txt). Pictures stay in
# build/<preset>/headless-store/.
add_test(NAME headless_store_recovery_script
    COMMAND sh -c "rm -rf headless-store && mkdir headless-store && cd headless-store && \"$0\" --headless --seed 20261229 --save-dir save --script \"$1\" && truncate -s 4096 save/backend.sqlite && \"$0\" --headless --seed 20261229 --save-dir save --script \"$2\""
        $<TARGET_FILE:quillmere> ${CMAKE_SOURCE_DIR}/tests/scripts/store-first.txt
        ${CMAKE_SOURCE_DIR}/tests/scripts/store-restored.txt
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(headless_store_recovery_script PROPERTIES LABELS integration
    TIMEOUT ${QUILLMERE_INTEGRATION_TIMEOUT} ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The cloud copy as a person meets it: one installation fuses and equips a combined bow and
# quits; a second installation over a copy of the same back-end store (and so the same device
# id) finds the same warrior with the same bow; the first installation started again keeps its
# own save (tests/scripts/cloud-first.txt, cloud-second.txt, cloud-relaunch.txt).
# The pictures of both runs stay in build/<preset>/headless-cloud/.
add_test(NAME headless_cloud_script
    COMMAND sh -c "rm -rf headless-cloud && mkdir -p headless-cloud/first headless-cloud/second && cd headless-cloud && cp \"$1/cloud-returning-save.json\" first/quillmeretest.json && \"$0\" --headless --seed 31 --save-dir first --script \"$1/cloud-first.txt\" && cp first/backend.sqlite* second/ && \"$0\" --headless --seed 31 --save-dir second --script \"$1/cloud-second.txt\" && \"$0\" --headless --seed 31 --save-dir first --script \"$1/cloud-relaunch.txt\" && ! grep -q \"CLOUD RECORD LOADED\" first/quillmere.log"
        $<TARGET_FILE:quillmere> ${CMAKE_SOURCE_DIR}/tests/scripts
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(headless_cloud_script PROPERTIES LABELS integration
    TIMEOUT ${QUILLMERE_INTEGRATION_TIMEOUT} ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The crash test of the save runs the game itself as a child process.
if(TARGET quillmere_integration_tests)
    target_compile_definitions(quillmere_integration_tests PRIVATE
        QUILLMERE_EXECUTABLE="$<TARGET_FILE:quillmere>")
    add_dependencies(quillmere_integration_tests quillmere)
endif()

# The back-end server's tests (tests/server/): the back-end suite against the embedded
# store and the server over PostgreSQL, the server's own rules and two games on one server.
# One process, so that one private PostgreSQL cluster serves them all; without PostgreSQL
# the tests that need it are skipped, each saying so.
file(GLOB SERVER_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/server/*.cpp")
add_executable(quillmere_server_tests ${SERVER_TEST_SOURCES})
target_link_libraries(quillmere_server_tests PRIVATE quillmere_test_support quillmere_server_core GTest::gtest_main
    PkgConfig::HTTPLIB)
target_compile_definitions(quillmere_server_tests PRIVATE
    QUILLMERE_SERVER_EXECUTABLE="$<TARGET_FILE:quillmere_server>")
add_dependencies(quillmere_server_tests quillmere_server)
add_test(NAME server_tests COMMAND quillmere_server_tests)
set_tests_properties(server_tests PROPERTIES LABELS integration TIMEOUT ${QUILLMERE_INTEGRATION_TIMEOUT}
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/server/lsan.supp")

# A new game from the title to the hub on a back-end server the test starts
# (tests/scripts/server-hub.txt through tests/scripts/with-server.sh); the pictures stay in
# build/<preset>/headless-server/.
add_test(NAME headless_server_script
    COMMAND sh -c "rm -rf headless-server && mkdir headless-server && cd headless-server && bash \"$0\" \"$1\" \"$2\" --headless --seed 20261229 --save-dir save --backend @URL@ --script \"$3\""
        ${CMAKE_SOURCE_DIR}/tests/scripts/with-server.sh $<TARGET_FILE:quillmere_server> $<TARGET_FILE:quillmere>
        ${CMAKE_SOURCE_DIR}/tests/scripts/server-hub.txt
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
# Alone: the headless game runs as fast as it can while the server answers in real time.
set_tests_properties(headless_server_script PROPERTIES LABELS integration RUN_SERIAL TRUE
    TIMEOUT ${QUILLMERE_INTEGRATION_TIMEOUT} ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
