/*
 * Parses a descriptor once and then hands out its attributes as checked values, turning each fault
 * into an AssetError. The number readers share one path: parsed() converts the text strictly, the
 * caller checks the range, and bad() and fail() build the message. Line numbers are worked out
 * when an error is reported, by counting newlines in the kept source text up to the offset pugixml
 * gives.
 */
#include "platform/engine/AssetXml.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/engine/AssetError.h"

namespace {

std::string range(double min, double max) {
    auto show = [](double v) {
        // The shortest form of a double takes at most 24 characters, so 32 are enough.
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, ec == std::errc() ? end : buffer);
    };
    return "from " + show(min) + " to " + show(max);
}

}  // namespace

AssetXml::AssetXml(const std::string& text, std::string what) : source(text), what(std::move(what)) {
    // load_buffer parses a copy of its own, so source keeps the untouched text that lineAt counts
    // in.
    pugi::xml_parse_result result = doc.load_buffer(source.data(), source.size());
    if (!result) {
        // The parameter has been moved from by now, so the message needs the member of the same
        // name.
        throw AssetError(this->what + ": line " + std::to_string(lineAt(result.offset)) +
                         ": malformed XML (" + result.description() + ")");
    }
}

int AssetXml::lineAt(ptrdiff_t offset) const {
    size_t end = std::min(static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)), source.size());
    return 1 +
           static_cast<int>(std::count(source.begin(), source.begin() + static_cast<ptrdiff_t>(end), '\n'));
}

std::string AssetXml::where(const pugi::xml_node& node) const {
    // offset_debug gives -1 when the place is unknown; the message then names just the file.
    ptrdiff_t offset = node ? node.offset_debug() : -1;
    if (offset < 0) return what;
    return what + ": line " + std::to_string(lineAt(offset));
}

void AssetXml::fail(const pugi::xml_node& node, const std::string& message) const {
    throw AssetError(where(node) + ": " + message);
}

// Gives, for example: <char> has a bad width "9x" (a number from 0 to 16384).
void AssetXml::bad(const pugi::xml_node& node, const char* attr, const std::string& need) const {
    fail(node, "<" + std::string(node.name()) + "> has a bad " + attr + " \"" + node.attribute(attr).value() +
                   "\" (" + need + ")");
}

double AssetXml::parsed(const pugi::xml_node& node, const char* attr, const std::string& need) const {
    pugi::xml_attribute a = node.attribute(attr);
    if (!a) fail(node, "<" + std::string(node.name()) + "> lacks the attribute " + attr);
    std::string value = a.value();
    double result = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), result);
    // The whole value must be used up, so "12px" and " 12" are refused. from_chars accepts "inf"
    // and "nan", which the last test stops.
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(result)) {
        bad(node, attr, need);
    }
    return result;
}

double AssetXml::number(const pugi::xml_node& node, const char* attr, double min, double max) const {
    std::string need = "a number " + range(min, max);
    double value = parsed(node, attr, need);
    if (value < min || value > max) {
        bad(node, attr, need);
    }
    return value;
}

double AssetXml::number(const pugi::xml_node& node, const char* attr, double min, double max,
                        double fallback) const {
    // The fallback stands in for an absent attribute; one that is present but malformed or out of
    // range still throws.
    return node.attribute(attr) ? number(node, attr, min, max) : fallback;
}

int AssetXml::whole(const pugi::xml_node& node, const char* attr, int min, int max) const {
    std::string need = "a whole number " + range(min, max);
    double value = parsed(node, attr, need);
    // "8.0" and "1e2" pass as 8 and 100, while "8.5" fails. The range is tested before the cast,
    // because converting a double that does not fit an int is undefined.
    if (value < min || value > max || std::floor(value) != value) {
        bad(node, attr, need);
    }
    return static_cast<int>(value);
}

int AssetXml::whole(const pugi::xml_node& node, const char* attr, int min, int max, int fallback) const {
    return node.attribute(attr) ? whole(node, attr, min, max) : fallback;
}

int AssetXml::codePoint(const pugi::xml_node& node, const char* attr) const {
    int code = whole(node, attr, 0, 0x10FFFF);
    // The range check lets 55296 to 57343 through, but these values are halves of UTF-16 pairs.
    if (code >= 0xD800 && code <= 0xDFFF) {
        bad(node, attr, "a surrogate half is no character");
    }
    return code;
}

std::string AssetXml::text(const pugi::xml_node& node, const char* attr) const {
    std::string value = node.attribute(attr).value();
    // pugixml gives an empty string for a missing attribute as well, so both cases get this
    // message.
    if (value.empty()) fail(node, "<" + std::string(node.name()) + "> lacks the attribute " + attr);
    return value;
}

std::string AssetXml::readFile(const std::string& path) {
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile, such as xdg-open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw AssetError(path + ": cannot open file (" + std::strerror(errno) + ")");
    struct stat info {};
    // A folder can be opened for reading, so the kind is checked, on the open descriptor rather
    // than the path, so that it concerns the very file that is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw AssetError(path + ": cannot open file (not a plain file)");
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Copied before close, which may change errno.
            std::string why = std::strerror(errno);
            ::close(fd);
            throw AssetError(path + ": cannot read file (" + why + ")");
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

std::string AssetXml::folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // "fonts/a.fnt" gives "fonts/" and "a.fnt" gives an empty string, so a file name can be
    // appended directly in both cases.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
