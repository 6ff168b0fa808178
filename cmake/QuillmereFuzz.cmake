# The libFuzzer targets (fuzz preset, clang): one per loader of outside input, each
# tests/fuzz/<target>.cpp built as fuzz_<target> over the game's libraries, with its seed
# corpus in tests/fuzz/<target>/. scripts/fuzz.sh runs them (`make fuzz`, and briefly in CI).
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp")
foreach(source IN LISTS FUZZ_SOURCES)
    get_filename_component(target "${source}" NAME_WE)
    add_executable(fuzz_${target} "${source}")
    target_include_directories(fuzz_${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/fuzz")
    target_link_libraries(fuzz_${target} PRIVATE quillmere_game)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
endforeach()
