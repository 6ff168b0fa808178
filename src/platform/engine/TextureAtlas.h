#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Bitmap.h"
#include "platform/engine/Texture.h"

class AssetXml;
namespace pugi {
class xml_node;
}

// Named sub-textures of one bitmap page, described by an XML file:
// <TextureAtlas imagePath="..."><SubTexture name x y width height
// [frameX frameY frameWidth frameHeight] [pivotX pivotY]/>...</TextureAtlas>.
// Loaded once by the game's asset loader and shared.
class TextureAtlas {
public:
    explicit TextureAtlas(std::shared_ptr<const Bitmap> page);

    // Reads the XML file and the page it names (relative to the XML's
    // folder); throws AssetError naming the file and the fault.
    static std::shared_ptr<TextureAtlas> fromFile(const std::string& xmlPath);
    // Parses descriptor text for a page already in memory; throws AssetError.
    static std::shared_ptr<TextureAtlas> fromXml(std::shared_ptr<const Bitmap> page,
                                                 const std::string& xmlText,
                                                 const std::string& what = "atlas");

    void addRegion(const std::string& name, const Rect& region);
    void addRegion(const std::string& name, const Rect& region, const Rect& frame);
    // The shared texture of that name, or null.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Names starting with `prefix`, sorted.
    std::vector<std::string> getNames(const std::string& prefix = "") const;
    // Textures whose names start with `prefix`, sorted by name.
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
    const std::shared_ptr<const Bitmap>& page() const { return pagePtr; }

private:
    // One <SubTexture>: its region inside the page, its frame and pivot.
    void readSubTexture(const AssetXml& xml, const pugi::xml_node& sub);

    std::shared_ptr<const Bitmap> pagePtr;
    std::map<std::string, std::shared_ptr<Texture>> textures;
};
