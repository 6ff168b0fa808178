#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// Helpers shared by the fuzz targets: the input as text, as JSON, or split into a first
// line (which names the part of a loader to feed) and the rest; and a scratch folder of the
// fuzzing process, emptied between inputs by the targets that write files.
namespace fuzz {

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input parsed as JSON, or nothing when it does not parse.
inline std::optional<nlohmann::json> json(const std::string& text) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

// "NAME\nREST": the first line and the rest (the rest is empty without a newline).
inline std::pair<std::string, std::string> splitFirstLine(const std::string& text) {
    size_t end = text.find('\n');
    if (end == std::string::npos) return {text, ""};
    return {text.substr(0, end), text.substr(end + 1)};
}

// A folder of this process under the system's temporary folder, made on first use.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("quillmere-fuzz-" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace fuzz
