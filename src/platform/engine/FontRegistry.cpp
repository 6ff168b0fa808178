/*
 * Keeps bitmap fonts by name for text to look up.
 */
#include "platform/engine/FontRegistry.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/TextureAtlas.h"

void FontRegistry::registerFont(std::shared_ptr<BitmapFont> font, const std::string& name) {
    if (!font) return;
    // The key is read before the font is moved away. A name already in use gets the new font.
    std::string key = name.empty() ? font->name : name;
    fonts[key] = std::move(font);
}

int FontRegistry::loadFolder(const std::string& folder, const TextureAtlas& atlas) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A folder that cannot be opened gives no files and a result of 0, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".fnt") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the load order repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        registerFont(BitmapFont::fromFile(file.string(), atlas, file.stem().string()));
    }
    return int(files.size());
}

// Null when the name is unknown.
std::shared_ptr<BitmapFont> FontRegistry::get(const std::string& name) const {
    auto it = fonts.find(name);
    return it == fonts.end() ? nullptr : it->second;
}

std::vector<std::string> FontRegistry::names() const {
    std::vector<std::string> result;
    for (const auto& [name, font] : fonts) result.push_back(name);
    return result;
}
