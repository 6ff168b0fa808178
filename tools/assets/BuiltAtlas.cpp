/*
 * Loads a finished atlas from disk, with its picture positions and fonts, and cuts pictures and
 * text out of it again. The constructor reads everything or throws, and the other methods only
 * look things up in what it loaded. A font's glyph positions are relative to its page, which is
 * itself a named picture in the atlas.
 */
#include "BuiltAtlas.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <stdexcept>

namespace assettool {

BuiltAtlas::BuiltAtlas(const std::string& dir) {
    int w = 0, h = 0, n = 0;
    // The final 4 asks stb_image for four channels whatever the file holds, which the copy below
    // depends on.
    unsigned char* data = stbi_load((dir + "/atlas.png").c_str(), &w, &h, &n, 4);
    if (!data) throw std::runtime_error("cannot read " + dir + "/atlas.png");
    image = Image(w, h);
    // Copies raw bytes, so Rgba must be exactly four bytes in the order red, green, blue, alpha.
    // The cast makes the size computation run in size_t instead of int.
    std::copy(data, data + static_cast<size_t>(w) * h * 4,
              reinterpret_cast<unsigned char*>(image.pixels.data()));
    stbi_image_free(data);

    pugi::xml_document xml;
    if (!xml.load_file((dir + "/atlas.xml").c_str()))
        throw std::runtime_error("cannot read " + dir + "/atlas.xml");
    for (auto sub : xml.child("TextureAtlas").children("SubTexture"))
        named[sub.attribute("name").as_string()] = {sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                                                    sub.attribute("width").as_int(),
                                                    sub.attribute("height").as_int()};

    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/fonts"))
        if (entry.path().extension() == ".fnt") paths.push_back(entry.path().string());
    // Fixes the order of the fonts, and with it which one is found if two share a face name.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        pugi::xml_document fnt;
        if (!fnt.load_file(path.c_str())) throw std::runtime_error("cannot read " + path);
        Font font;
        const auto root = fnt.child("font");
        font.name = root.child("info").attribute("face").as_string();
        font.lineHeight = root.child("common").attribute("lineHeight").as_int();
        font.page = root.child("pages").child("page").attribute("file").as_string();
        // Checked at load time so that drawText can look the page up without a test of its own.
        if (!named.count(font.page))
            throw std::runtime_error(path + ": page '" + font.page + "' is not in the atlas");
        for (auto c : root.child("chars").children("char"))
            font.glyphs[c.attribute("id").as_int()] = {
                c.attribute("x").as_int(),       c.attribute("y").as_int(),
                c.attribute("width").as_int(),   c.attribute("height").as_int(),
                c.attribute("xoffset").as_int(), c.attribute("yoffset").as_int(),
                c.attribute("xadvance").as_int()};
        fontList.push_back(font);
    }
}

// Returns the first font with this name, or throws.
const BuiltAtlas::Font& BuiltAtlas::font(const std::string& name) const {
    for (const Font& f : fontList)
        if (f.name == name) return f;
    throw std::runtime_error("no font '" + name + "'");
}

Image BuiltAtlas::picture(const std::string& name) const {
    // An unknown name makes at throw std::out_of_range.
    const Rect& r = named.at(name);
    return image.cropped(r.x, r.y, r.width, r.height);
}

int BuiltAtlas::drawText(Image& target, const std::string& fontName, int x, int y, const std::string& text,
                         Rgba color) const {
    const Font& f = font(fontName);
    const Rect& page = named.at(f.page);
    int pen = x;
    // Each byte is one glyph id from 0 to 255; the unsigned type keeps bytes above 127 from
    // turning negative.
    for (unsigned char ch : text) {
        const auto it = f.glyphs.find(ch);
        // A character without a glyph draws nothing and takes no room. textWidth follows the same
        // rule, so its result matches the width returned here.
        if (it == f.glyphs.end()) continue;
        const Glyph& g = it->second;
        Image glyph = image.cropped(page.x + g.x, page.y + g.y, g.width, g.height);
        // Tints by multiplying, so white leaves the glyph unchanged, and 200 with a colour value
        // of 128 gives 200 * 128 / 255 = 100. Alpha is not touched.
        for (Rgba& p : glyph.pixels) {
            p.r = static_cast<uint8_t>(p.r * color.r / 255);
            p.g = static_cast<uint8_t>(p.g * color.g / 255);
            p.b = static_cast<uint8_t>(p.b * color.b / 255);
        }
        target.drawOver(glyph, pen + g.xoffset, y + g.yoffset);
        pen += g.xadvance;
    }
    return pen - x;
}

int BuiltAtlas::textWidth(const std::string& fontName, const std::string& text) const {
    const Font& f = font(fontName);
    int width = 0;
    for (unsigned char ch : text) {
        const auto it = f.glyphs.find(ch);
        if (it != f.glyphs.end()) width += it->second.xadvance;
    }
    return width;
}

}  // namespace assettool
