#pragma once

#include <map>
#include <string>
#include <vector>

#include "Image.h"

namespace assettool {

// The built atlas and fonts read back from the asset folder, for the contact sheet: proves the
// descriptors agree with the pictures. Owned by the contact-sheet run.
class BuiltAtlas {
public:
    struct Rect {
        int x, y, width, height;
    };
    struct Glyph {
        int x, y, width, height, xoffset, yoffset, xadvance;
    };
    struct Font {
        std::string name;
        int lineHeight = 0;
        std::string page;
        std::map<int, Glyph> glyphs;
    };

    // Reads atlas.png, atlas.xml and every fonts/*.fnt of `dir`; throws std::runtime_error on a fault.
    explicit BuiltAtlas(const std::string& dir);

    const Image& sheet() const { return image; }
    const std::map<std::string, Rect>& rects() const { return named; }
    const std::vector<Font>& fonts() const { return fontList; }
    const Font& font(const std::string& name) const;
    Image picture(const std::string& name) const;
    // Draws `text` with a font at (x, y) (top of the line), tinted by `color`; returns the width.
    int drawText(Image& target, const std::string& fontName, int x, int y, const std::string& text,
                 Rgba color) const;
    int textWidth(const std::string& fontName, const std::string& text) const;

private:
    Image image;
    std::map<std::string, Rect> named;
    std::vector<Font> fontList;
};

}  // namespace assettool
