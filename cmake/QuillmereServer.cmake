# The back-end server for many players (server/): the same rules as the game's embedded
# back end (quillmere_platform), served over HTTP (cpp-httplib) from PostgreSQL (libpqxx).
#
#   quillmere_server_core  every server/*.cpp but the two programs' mains
#   quillmere_server       the server (make server)
#   quillmere_loadtest     the load test (make loadtest)
pkg_check_modules(PQXX REQUIRED IMPORTED_TARGET libpqxx)

file(GLOB SERVER_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/server/*.cpp")
list(REMOVE_ITEM SERVER_SOURCES "${CMAKE_SOURCE_DIR}/server/ServerMain.cpp")
add_library(quillmere_server_core STATIC ${SERVER_SOURCES})
target_include_directories(quillmere_server_core PUBLIC "${CMAKE_SOURCE_DIR}/server")
target_link_libraries(quillmere_server_core PUBLIC quillmere_platform PkgConfig::PQXX PkgConfig::HTTPLIB
    Threads::Threads)

add_executable(quillmere_server "${CMAKE_SOURCE_DIR}/server/ServerMain.cpp")
target_link_libraries(quillmere_server PRIVATE quillmere_server_core)

file(GLOB LOADTEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/server/loadtest/*.cpp")
add_executable(quillmere_loadtest ${LOADTEST_SOURCES})
target_link_libraries(quillmere_loadtest PRIVATE nlohmann_json::nlohmann_json PkgConfig::HTTPLIB Threads::Threads)
