#pragma once

#include <pugixml.hpp>
#include <string>

// Strict reading of the XML asset descriptors (atlas and fonts): every
// fault becomes an AssetError that names the file and the element.
class AssetXml {
public:
    // Parses `text`; throws when it is not well-formed XML.
    static void parse(pugi::xml_document& doc, const std::string& text, const std::string& what);
    // Reads a whole file; throws when it cannot be opened.
    static std::string readFile(const std::string& path);
    // The numeric attribute; throws when missing (unless a fallback is
    // given) or not a number.
    static double number(const pugi::xml_node& node, const char* attr, const std::string& what);
    static double number(const pugi::xml_node& node, const char* attr, const std::string& what,
                         double fallback);
    // The text attribute; throws when missing or empty.
    static std::string text(const pugi::xml_node& node, const char* attr, const std::string& what);
    // The directory part of a path, with a trailing slash (empty for none).
    static std::string folderOf(const std::string& path);
};
