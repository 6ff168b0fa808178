#include "platform/engine/AssetXml.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/AssetError.h"

void AssetXml::parse(pugi::xml_document& doc, const std::string& text, const std::string& what) {
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        throw AssetError(what + ": malformed XML at offset " + std::to_string(result.offset) + " (" +
                         result.description() + ")");
    }
}

std::string AssetXml::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path + ": cannot open file");
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

double AssetXml::number(const pugi::xml_node& node, const char* attr, const std::string& what) {
    pugi::xml_attribute a = node.attribute(attr);
    if (!a) throw AssetError(what + ": <" + node.name() + "> lacks the attribute " + attr);
    std::string value = a.value();
    double result = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(result)) {
        throw AssetError(what + ": <" + node.name() + "> has a bad " + attr + " \"" + value + "\"");
    }
    return result;
}

double AssetXml::number(const pugi::xml_node& node, const char* attr, const std::string& what,
                        double fallback) {
    if (!node.attribute(attr)) return fallback;
    return number(node, attr, what);
}

std::string AssetXml::text(const pugi::xml_node& node, const char* attr, const std::string& what) {
    std::string value = node.attribute(attr).value();
    if (value.empty()) throw AssetError(what + ": <" + node.name() + "> lacks the attribute " + attr);
    return value;
}

std::string AssetXml::folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
