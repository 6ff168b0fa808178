#include "ArtLibrary.h"

#include "SourceError.h"

namespace assettool {

void ArtLibrary::add(Picture picture) {
    const auto it = byName.find(picture.name);
    if (it != byName.end()) {
        const Picture& first = all[it->second];
        throw SourceError(picture.file, picture.line,
                          "duplicate picture name '" + picture.name + "' (first made at " + first.file + ":" +
                              std::to_string(first.line) + ")");
    }
    if (picture.image.width <= 0 || picture.image.height <= 0)
        throw SourceError(picture.file, picture.line, "picture '" + picture.name + "' is empty");
    byName[picture.name] = all.size();
    all.push_back(std::move(picture));
}

const Picture* ArtLibrary::find(const std::string& name) const {
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : &all[it->second];
}

bool ColorTable::resolve(const std::string& text, Rgba& out) const {
    if (text == "none") {
        out = {};
        return true;
    }
    if (!text.empty() && text[0] == '#') return colors::parseHex(text, out);
    const auto dot = text.rfind('.');
    if (dot != std::string::npos && dot + 2 == text.size()) {
        const auto it = ramps.find(text.substr(0, dot));
        const int tone = text[dot + 1] - '1';
        if (it == ramps.end() || tone < 0 || tone > 2) return false;
        out = it->second[tone];
        return true;
    }
    const auto it = named.find(text);
    if (it == named.end()) return false;
    out = it->second;
    return true;
}

}  // namespace assettool
