#include "platform/engine/TextureAtlas.h"

#include "platform/engine/AssetError.h"
#include "platform/engine/AssetXml.h"

TextureAtlas::TextureAtlas(std::shared_ptr<const Bitmap> page) : pagePtr(std::move(page)) {}

std::shared_ptr<TextureAtlas> TextureAtlas::fromFile(const std::string& xmlPath) {
    std::string text = AssetXml::readFile(xmlPath);
    pugi::xml_document doc;
    AssetXml::parse(doc, text, xmlPath);
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) throw AssetError(xmlPath + ": no <TextureAtlas> element");
    std::string imagePath = AssetXml::text(root, "imagePath", xmlPath);
    auto page = std::make_shared<const Bitmap>(Bitmap::loadPng(AssetXml::folderOf(xmlPath) + imagePath));
    return fromXml(page, text, xmlPath);
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromXml(std::shared_ptr<const Bitmap> page,
                                                    const std::string& xmlText, const std::string& what) {
    pugi::xml_document doc;
    AssetXml::parse(doc, xmlText, what);
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) throw AssetError(what + ": no <TextureAtlas> element");
    auto atlas = std::make_shared<TextureAtlas>(page);
    for (pugi::xml_node sub : root.children("SubTexture")) {
        std::string name = AssetXml::text(sub, "name", what);
        std::string where = what + " (SubTexture \"" + name + "\")";
        Rect region{AssetXml::number(sub, "x", where), AssetXml::number(sub, "y", where),
                    AssetXml::number(sub, "width", where), AssetXml::number(sub, "height", where)};
        if (region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0 ||
            region.right() > page->width() || region.bottom() > page->height()) {
            throw AssetError(where + ": region lies outside the " + std::to_string(page->width()) + " x " +
                             std::to_string(page->height()) + " page");
        }
        if (atlas->textures.count(name)) throw AssetError(where + ": name used twice");
        Rect frame{0, 0, region.width, region.height};
        if (sub.attribute("frameWidth") || sub.attribute("frameX")) {
            frame = {AssetXml::number(sub, "frameX", where, 0), AssetXml::number(sub, "frameY", where, 0),
                     AssetXml::number(sub, "frameWidth", where, region.width),
                     AssetXml::number(sub, "frameHeight", where, region.height)};
        }
        atlas->addRegion(name, region, frame);
        auto& tex = atlas->textures[name];
        tex->pivotX = AssetXml::number(sub, "pivotX", where, 0);
        tex->pivotY = AssetXml::number(sub, "pivotY", where, 0);
    }
    return atlas;
}

void TextureAtlas::addRegion(const std::string& name, const Rect& region) {
    addRegion(name, region, Rect{0, 0, region.width, region.height});
}

void TextureAtlas::addRegion(const std::string& name, const Rect& region, const Rect& frame) {
    textures[name] = std::make_shared<Texture>(pagePtr, region, frame, name);
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = textures.find(name);
    return it == textures.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> names;
    for (auto it = textures.lower_bound(prefix); it != textures.end() && it->first.starts_with(prefix);
         ++it) {
        names.push_back(it->first);
    }
    return names;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> result;
    for (auto it = textures.lower_bound(prefix); it != textures.end() && it->first.starts_with(prefix);
         ++it) {
        result.push_back(it->second);
    }
    return result;
}
