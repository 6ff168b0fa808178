#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/BitmapFont.h"

class TextureAtlas;

// The bitmap fonts by name. The engine owns one and hands it to its stage,
// where text fields built without a registry of their own find their fonts.
class FontRegistry {
public:
    FontRegistry() = default;
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // Registers under `name`, or under the font's own name when empty.
    void registerFont(std::shared_ptr<BitmapFont> font, const std::string& name = "");
    // Loads every *.fnt file of a folder, each named by its file stem;
    // returns how many. Throws AssetError on the first malformed file.
    int loadFolder(const std::string& folder, const TextureAtlas& atlas);
    std::shared_ptr<BitmapFont> get(const std::string& name) const;
    bool has(const std::string& name) const { return fonts.count(name) > 0; }
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
};
