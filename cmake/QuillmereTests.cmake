# Tests and benchmarks, one binary per CTest label, each test with the label's time-out:
#
#   unit         quillmere_tests              every tests/**/*.cpp not below
#   integration  quillmere_integration_tests  tests/integration/**, and any test file that
#                                             includes support/GameHarness.h (a whole game)
#   bench        quillmere_bench              bench/**, run once each as a smoke test
#
# tests/fuzz/ holds the fuzz targets instead (cmake/QuillmereFuzz.cmake, fuzz preset).
# `ctest -L unit` (or integration, bench) runs one label. tests/support/ is shared by both
# test binaries. The sorting is redone at every configure (`cmake --preset ...`).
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

file(GLOB_RECURSE SUPPORT_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/support/*.cpp")
file(GLOB_RECURSE ALL_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/*.cpp")
list(REMOVE_ITEM ALL_TEST_SOURCES ${SUPPORT_SOURCES})
set(UNIT_TEST_SOURCES "")
set(INTEGRATION_TEST_SOURCES "")
foreach(source IN LISTS ALL_TEST_SOURCES)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}/tests" "${source}")
    if(relative MATCHES "^fuzz/")
        continue()  # the fuzz targets (cmake/QuillmereFuzz.cmake)
    endif()
    if(relative MATCHES "^server/")
        continue()  # the server's tests (below)
    endif()
    file(STRINGS "${source}" harness_include REGEX "#include +\"support/GameHarness\\.h\"")
    if(relative MATCHES "^integration/" OR harness_include)
        list(APPEND INTEGRATION_TEST_SOURCES "${source}")
    else()
        list(APPEND UNIT_TEST_SOURCES "${source}")
    endif()
endforeach()

# The fixtures and helpers (game harness, data folders, scratch folders).
add_library(quillmere_test_support STATIC ${SUPPORT_SOURCES})
target_include_directories(quillmere_test_support PUBLIC "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(quillmere_test_support PUBLIC quillmere_game GTest::gtest GTest::gmock)
add_dependencies(quillmere_test_support assets)

# A test binary for one label. Tests of platform code may use SDL and stb directly.
function(quillmere_test_binary name label timeout)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE quillmere_test_support GTest::gtest_main assetkit
        PkgConfig::SDL2 PkgConfig::STB)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${label} TIMEOUT ${timeout} ${QUILLMERE_TEST_ENVIRONMENT})
endfunction()

quillmere_test_binary(quillmere_tests unit ${QUILLMERE_UNIT_TIMEOUT} ${UNIT_TEST_SOURCES})
if(INTEGRATION_TEST_SOURCES)
    quillmere_test_binary(quillmere_integration_tests integration ${QUILLMERE_INTEGRATION_TIMEOUT}
        ${INTEGRATION_TEST_SOURCES})
endif()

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
