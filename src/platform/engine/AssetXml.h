#pragma once

#include <pugixml.hpp>
#include <string>

// Strict reading of one XML asset descriptor (atlas or font): the parsed document with its
// source text, so that every fault becomes an AssetError that names the file, the line and
// the element. Numbers are checked for kind and range before the loaders convert them.
// Made on the stack by the loaders for the time of one load.
class AssetXml {
public:
    // The largest size, offset or position a descriptor may give, in pixels.
    static constexpr double MAX_EXTENT = 16384;

    // Parses `text`; throws when it is not well-formed XML. `what` names the file.
    AssetXml(const std::string& text, std::string what);

    const pugi::xml_document& document() const { return doc; }
    const std::string& file() const { return what; }

    // "file: line N" for the element, or just the file when its place is unknown.
    std::string where(const pugi::xml_node& node) const;
    // Throws an AssetError "file: line N: message" for the element.
    [[noreturn]] void fail(const pugi::xml_node& node, const std::string& message) const;

    // A finite number in [min, max]; throws when missing or out of range.
    double number(const pugi::xml_node& node, const char* attr, double min, double max) const;
    double number(const pugi::xml_node& node, const char* attr, double min, double max,
                  double fallback) const;
    // A whole number in [min, max], checked before it is converted; throws otherwise.
    int whole(const pugi::xml_node& node, const char* attr, int min, int max) const;
    int whole(const pugi::xml_node& node, const char* attr, int min, int max, int fallback) const;
    // A Unicode code point (0 to 0x10FFFF, no surrogate halves); throws otherwise.
    int codePoint(const pugi::xml_node& node, const char* attr) const;
    // The text attribute; throws when missing or empty.
    std::string text(const pugi::xml_node& node, const char* attr) const;

    // Reads a whole file; throws when it cannot be opened or is no plain file.
    static std::string readFile(const std::string& path);
    // The directory part of a path, with a trailing slash (empty for none).
    static std::string folderOf(const std::string& path);

private:
    [[noreturn]] void bad(const pugi::xml_node& node, const char* attr, const std::string& need) const;
    double parsed(const pugi::xml_node& node, const char* attr, const std::string& need) const;
    int lineAt(ptrdiff_t offset) const;

    std::string source;
    std::string what;
    pugi::xml_document doc;
};
