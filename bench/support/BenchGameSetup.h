#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/PlatformOptions.h"
#include "platform/RunOptions.h"

// What a benchmark of the whole game needs before it builds one: a save folder of its own
// (made empty, removed again when the setup goes) and the options of a quiet headless run
// with the scripted back end. Owned by the benchmark function that uses it.
class BenchGameSetup {
public:
    std::filesystem::path folder;
    PlatformOptions platformOptions;
    RunOptions runOptions;

    explicit BenchGameSetup(const std::string& name)
        : folder(std::filesystem::temp_directory_path() /
                 ("quillmere-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platformOptions.saveDir = folder.string();
        platformOptions.headless = true;
        platformOptions.logToStderr = false;
        platformOptions.scriptedBackend = true;
        runOptions.headless = true;
    }
    ~BenchGameSetup() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    BenchGameSetup(const BenchGameSetup&) = delete;
    BenchGameSetup& operator=(const BenchGameSetup&) = delete;
};
