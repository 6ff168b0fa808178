/*
 * Reads an atlas descriptor into a sorted map of textures that share one page. fromFile loads the
 * page and hands the text on to fromXml, which passes each SubTexture to readSubTexture to be
 * checked and added. Because the map is sorted, names with a common prefix are neighbours, and the
 * prefix lookups walk just that run.
 */
#include "platform/engine/TextureAtlas.h"

#include "platform/engine/AssetError.h"
#include "platform/engine/AssetXml.h"

TextureAtlas::TextureAtlas(std::shared_ptr<const Bitmap> page) : pagePtr(std::move(page)) {}

std::shared_ptr<TextureAtlas> TextureAtlas::fromFile(const std::string& xmlPath) {
    std::string text = AssetXml::readFile(xmlPath);
    // Parsed here for the image path alone; fromXml parses the same text again for the
    // sub-textures.
    AssetXml xml(text, xmlPath);
    pugi::xml_node root = xml.document().child("TextureAtlas");
    if (!root) throw AssetError(xmlPath + ": no <TextureAtlas> element");
    std::string imagePath = xml.text(root, "imagePath");
    auto page = std::make_shared<const Bitmap>(Bitmap::loadPng(AssetXml::folderOf(xmlPath) + imagePath));
    return fromXml(page, text, xmlPath);
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromXml(std::shared_ptr<const Bitmap> page,
                                                    const std::string& xmlText, const std::string& what) {
    AssetXml xml(xmlText, what);
    pugi::xml_node root = xml.document().child("TextureAtlas");
    if (!root) throw AssetError(what + ": no <TextureAtlas> element");
    // The atlas is returned once every entry has been read, so an exception on the way leaves the
    // caller with no half-filled atlas.
    auto atlas = std::make_shared<TextureAtlas>(page);
    for (pugi::xml_node sub : root.children("SubTexture")) atlas->readSubTexture(xml, sub);
    return atlas;
}

void TextureAtlas::readSubTexture(const AssetXml& xml, const pugi::xml_node& sub) {
    const int extent = static_cast<int>(AssetXml::MAX_EXTENT);
    std::string name = xml.text(sub, "name");
    auto fail = [&](const std::string& message) { xml.fail(sub, "SubTexture \"" + name + "\": " + message); };
    auto whole = [&](const char* attr, int min) { return double(xml.whole(sub, attr, min, extent)); };
    Rect region{whole("x", 0), whole("y", 0), whole("width", 1), whole("height", 1)};
    // Touching the page's edge is allowed: on a 256 wide page x 200 with width 56 passes, while
    // width 57 fails.
    if (region.right() > pagePtr->width() || region.bottom() > pagePtr->height()) {
        fail("region lies outside the " + std::to_string(pagePtr->width()) + " x " +
             std::to_string(pagePtr->height()) + " page");
    }
    // Checked before addRegion, which would replace the earlier texture without a word.
    if (textures.count(name)) fail("name used twice");
    Rect frame{0, 0, region.width, region.height};
    // Parts of the frame left out default to offset 0 and the region's size. For a 30 x 40 region,
    // frameX -5 and frameWidth 40 give a 40 x 40 frame with the picture 5 pixels from its left.
    if (sub.attribute("frameWidth") || sub.attribute("frameX")) {
        frame = {double(xml.whole(sub, "frameX", -extent, extent, 0)),
                 double(xml.whole(sub, "frameY", -extent, extent, 0)),
                 double(xml.whole(sub, "frameWidth", 1, extent, int(region.width))),
                 double(xml.whole(sub, "frameHeight", 1, extent, int(region.height)))};
    }
    addRegion(name, region, frame);
    auto& tex = textures[name];
    tex->pivotX = xml.number(sub, "pivotX", -AssetXml::MAX_EXTENT, AssetXml::MAX_EXTENT, 0);
    tex->pivotY = xml.number(sub, "pivotY", -AssetXml::MAX_EXTENT, AssetXml::MAX_EXTENT, 0);
}

void TextureAtlas::addRegion(const std::string& name, const Rect& region) {
    addRegion(name, region, Rect{0, 0, region.width, region.height});
}

void TextureAtlas::addRegion(const std::string& name, const Rect& region, const Rect& frame) {
    // A texture already stored under this name is replaced in the map; holders of the old one keep
    // it unchanged.
    textures[name] = std::make_shared<Texture>(pagePtr, region, frame, name);
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = textures.find(name);
    return it == textures.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> names;
    // lower_bound finds the first name not below the prefix. For "walk" among run1, walk1, walk2
    // and win it starts at walk1 and stops at win.
    for (auto it = textures.lower_bound(prefix); it != textures.end() && it->first.starts_with(prefix);
         ++it) {
        names.push_back(it->first);
    }
    return names;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> result;
    // Same walk as in getNames, so for the same prefix both lists match index by index.
    for (auto it = textures.lower_bound(prefix); it != textures.end() && it->first.starts_with(prefix);
         ++it) {
        result.push_back(it->second);
    }
    return result;
}
