/*
 * Ties a temporary folder's life to an object, and reads and writes whole files as binary text.
 */
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A fresh temporary folder for one test, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-test-XXXXXX").string();
        // mkdtemp fills in the X characters of the pattern in place, so it needs a writable
        // string; if it fails, path is empty.
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        // With an error code remove_all reports failures without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // Two copies would share one folder, and the first to go would delete it under the other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(const std::string& name) const { return path + "/" + name; }

    static std::string read(const std::string& filePath) {
        std::ifstream in(filePath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const std::string& filePath, const std::string& text) {
        std::ofstream(filePath, std::ios::binary) << text;
    }

    std::string path;
};
