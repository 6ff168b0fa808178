#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Texture.h"

class TextureAtlas;
class AssetXml;
namespace pugi {
class xml_node;
}

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// A bitmap font read from an AngelCode BMFont XML descriptor whose page is
// a sub-texture of the atlas. Also lays out text in a box. Held by the
// FontRegistry and shared by every text field that uses it.
class BitmapFont {
public:
    struct Glyph {
        int id = 0;
        Rect region;  // inside the page texture
        double xOffset = 0;
        double yOffset = 0;
        double xAdvance = 0;
    };
    // One glyph placed by `arrange`, in box pixels at the requested size.
    struct Placed {
        const Glyph* glyph = nullptr;
        double x = 0;
        double y = 0;
        double scale = 1;
    };
    struct Layout {
        std::vector<Placed> glyphs;
        Rect textBounds;  // area covered by the laid-out lines
    };

    BitmapFont(std::string name, std::shared_ptr<Texture> page, double size, double lineHeight, double base);

    // Reads a descriptor file; the page is looked up in `atlas`. Throws
    // AssetError naming the file and the fault.
    static std::shared_ptr<BitmapFont> fromFile(const std::string& path, const TextureAtlas& atlas,
                                                const std::string& name = "");
    static std::shared_ptr<BitmapFont> fromXml(const std::string& xmlText, const TextureAtlas& atlas,
                                               const std::string& name, const std::string& what = "font");

    std::string name;
    double size = 0;        // native size in pixels
    double lineHeight = 0;  // at native size
    double base = 0;
    bool smooth = false;  // drawn with bilinear sampling

    void addGlyph(const Glyph& glyph);
    void addKerning(int first, int second, double amount);
    const Glyph* glyph(int id) const;
    double kerning(int first, int second) const;
    const std::shared_ptr<Texture>& page() const { return pageTexture; }

    // Lays `text` out in a box (size <= 0 means the native size): words
    // wrap at the box width, a word wider than the box breaks, lines that
    // do not fit the box height are dropped. A box side <= 0 is unbounded.
    Layout arrange(const std::string& text, double boxWidth, double boxHeight, double fontSize, HAlign hAlign,
                   VAlign vAlign) const;

private:
    // One <char> of the descriptor, checked against the font's one page.
    static Glyph readGlyph(const AssetXml& xml, const pugi::xml_node& ch, int pageId, const Rect& page);

    std::shared_ptr<Texture> pageTexture;
    std::map<int, Glyph> glyphs;
    std::map<std::pair<int, int>, double> kernings;
};
