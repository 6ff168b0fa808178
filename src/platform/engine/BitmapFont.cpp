/*
 * Reads BMFont descriptors into glyph and kerning tables and lays text out with them. Loading
 * checks the descriptor's numbers as it goes and ties the font to one page texture of the atlas.
 * For layout, the box is converted to the font's native size, the text is broken into lines there,
 * and the lines are then aligned and scaled to the requested size. Placed glyphs point into the
 * font's own glyph map, so the font must outlive any layout made from it.
 */
#include "platform/engine/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/AssetError.h"
#include "platform/engine/AssetXml.h"
#include "platform/engine/TextureAtlas.h"

namespace {

// Code points of a UTF-8 text; a broken sequence yields its bytes.
std::vector<int> decodeUtf8(const std::string& text) {
    std::vector<int> codes;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start a
        // sequence.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // ASCII, a stray byte and a sequence cut off by the end of the text all yield one code for
        // the one byte, so the loop moves on.
        if (len <= 1 || i + len > text.size()) {
            codes.push_back(c);
            ++i;
            continue;
        }
        // Masks off the length bits, then appends six bits per following byte. For C3 A9 (hex): C3
        // & 1F = 3, and (3 << 6) | 29 = E9, the code of "é".
        int code = c & (0xFF >> (len + 1));
        for (int k = 1; k < len; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        codes.push_back(code);
        i += len;
    }
    return codes;
}

// Two parallel lists: sources[n] is the index in the decoded text of the code that produced
// glyphs[n], which lets a wrap go back to the right place. They must grow and shrink together.
struct Line {
    std::vector<BitmapFont::Placed> glyphs;
    std::vector<size_t> sources;
};

// Width of a line up to the advance of its last glyph that is not a space.
double lineWidth(const Line& line) {
    // Trailing spaces are passed over so that they do not shift centred or right-aligned lines.
    // The stored x already includes xOffset, so it is taken off again to get the pen position
    // before the advance is added. A line of nothing but spaces has width 0.
    for (size_t i = line.glyphs.size(); i-- > 0;) {
        const BitmapFont::Placed& p = line.glyphs[i];
        if (p.glyph->id == ' ' || p.glyph->id == '\t') continue;
        return p.x - p.glyph->xOffset + p.glyph->xAdvance;
    }
    return 0;
}

}  // namespace

BitmapFont::BitmapFont(std::string name, std::shared_ptr<Texture> page, double size, double lineHeight,
                       double base)
    : name(std::move(name)), size(size), lineHeight(lineHeight), base(base), pageTexture(std::move(page)) {}

std::shared_ptr<BitmapFont> BitmapFont::fromFile(const std::string& path, const TextureAtlas& atlas,
                                                 const std::string& name) {
    std::string fontName = name;
    if (fontName.empty()) {
        // Without a given name the font is called after its file, less the folder and the last
        // extension: "fonts/title.fnt" becomes "title".
        size_t slash = path.find_last_of('/');
        fontName = path.substr(slash == std::string::npos ? 0 : slash + 1);
        if (size_t dot = fontName.rfind('.'); dot != std::string::npos) fontName.resize(dot);
    }
    return fromXml(AssetXml::readFile(path), atlas, fontName, path);
}

std::shared_ptr<BitmapFont> BitmapFont::fromXml(const std::string& xmlText, const TextureAtlas& atlas,
                                                const std::string& name, const std::string& what) {
    AssetXml xml(xmlText, what);
    pugi::xml_node font = xml.document().child("font");
    pugi::xml_node info = font.child("info");
    pugi::xml_node common = font.child("common");
    if (!font || !info || !common)
        throw AssetError(what + ": not a BMFont descriptor (<font>, <info>, <common>)");
    const int extent = static_cast<int>(AssetXml::MAX_EXTENT);
    // A negative size is the BMFont way of saying "matched to the cell height".
    double size = std::abs(xml.whole(info, "size", -extent, extent));
    double lineHeight = xml.whole(common, "lineHeight", 0, extent);
    // The range checks above let 0 through. It has to be refused here because arrange divides by
    // size.
    if (size <= 0 || lineHeight <= 0) xml.fail(info, "size and lineHeight must be positive");
    // Just the first page is used; readGlyph refuses characters that name a different one.
    pugi::xml_node page = font.child("pages").child("page");
    if (!page) throw AssetError(what + ": no <page> element");
    int pageId = xml.whole(page, "id", 0, 255, 0);
    std::string file = xml.text(page, "file");
    std::shared_ptr<Texture> pageTexture = atlas.getTexture(file);
    if (!pageTexture) xml.fail(page, "page \"" + file + "\" is not a picture of the atlas");
    auto result = std::make_shared<BitmapFont>(name, pageTexture, size, lineHeight,
                                               xml.whole(common, "base", -extent, extent, int(lineHeight)));
    result->smooth = xml.whole(info, "smooth", 0, 1, 0) != 0;
    for (pugi::xml_node ch : font.child("chars").children("char")) {
        Glyph g = readGlyph(xml, ch, pageId, pageTexture->region());
        // Checked before adding, since addGlyph would silently replace the earlier entry. Kerning
        // pairs have no such check: for a repeated pair the last amount stands.
        if (result->glyph(g.id)) xml.fail(ch, "char " + std::to_string(g.id) + " is given twice");
        result->addGlyph(g);
    }
    for (pugi::xml_node k : font.child("kernings").children("kerning")) {
        result->addKerning(xml.codePoint(k, "first"), xml.codePoint(k, "second"),
                           xml.whole(k, "amount", -extent, extent));
    }
    return result;
}

BitmapFont::Glyph BitmapFont::readGlyph(const AssetXml& xml, const pugi::xml_node& ch, int pageId,
                                        const Rect& page) {
    const int extent = static_cast<int>(AssetXml::MAX_EXTENT);
    Glyph g;
    g.id = xml.codePoint(ch, "id");
    g.region = {double(xml.whole(ch, "x", 0, extent)), double(xml.whole(ch, "y", 0, extent)),
                double(xml.whole(ch, "width", 0, extent)), double(xml.whole(ch, "height", 0, extent))};
    g.xOffset = xml.whole(ch, "xoffset", -extent, extent, 0);
    g.yOffset = xml.whole(ch, "yoffset", -extent, extent, 0);
    g.xAdvance = xml.whole(ch, "xadvance", 0, extent, int(g.region.width));
    if (xml.whole(ch, "page", 0, 255, pageId) != pageId) {
        xml.fail(ch, "char " + std::to_string(g.id) + " lies on a page the font does not have");
    }
    // Glyph rectangles are relative to the page's own corner, so just the page's width and height
    // matter here. Touching the right or bottom edge is allowed.
    if (g.region.right() > page.width || g.region.bottom() > page.height) {
        xml.fail(ch, "char " + std::to_string(g.id) + " lies outside its page");
    }
    return g;
}

// An existing id is overwritten in place. Map entries do not move when others are added, so
// pointers handed out by glyph() stay valid, but they then show the new values.
void BitmapFont::addGlyph(const Glyph& glyph) {
    glyphs[glyph.id] = glyph;
}

void BitmapFont::addKerning(int first, int second, double amount) {
    kernings[{first, second}] = amount;
}

const BitmapFont::Glyph* BitmapFont::glyph(int id) const {
    auto it = glyphs.find(id);
    return it == glyphs.end() ? nullptr : &it->second;
}

// Order matters: (first, second) and (second, first) are separate pairs. An unknown pair adds no
// spacing.
double BitmapFont::kerning(int first, int second) const {
    auto it = kernings.find({first, second});
    return it == kernings.end() ? 0 : it->second;
}

namespace {

// Breaks the text into lines at native size inside a box of maxW x maxH.
class LineBreaker {
public:
    LineBreaker(const BitmapFont& font, double maxW, double maxH) : font(font), maxW(maxW), maxH(maxH) {}

    // Progress is kept in members, so one breaker serves one text. The index from place can go
    // backwards after a wrap, when the open word is placed again. A box lower than one line yields
    // no lines, and a newline at the very end does not open an extra empty one.
    std::vector<Line> run(const std::vector<int>& codes) {
        if (font.lineHeight > maxH) return {};
        size_t i = 0;
        while (i < codes.size() && !stopped) i = place(codes, i);
        if (!stopped && !current.glyphs.empty()) lines.push_back(current);
        return lines;
    }

private:
    // Places the code at `i`; returns the next index to place.
    size_t place(const std::vector<int>& codes, size_t i) {
        int c = codes[i];
        if (c == '\n') {
            newLine();
            return i + 1;
        }
        const BitmapFont::Glyph* g = font.glyph(c);
        // A character the font lacks is skipped and leaves `previous` alone, so its neighbours are
        // kerned as if they were adjacent.
        if (!g) return i + 1;
        double penX = x + (previous >= 0 ? font.kerning(previous, c) : 0);
        BitmapFont::Placed p{g, penX + g->xOffset, y + g->yOffset, 1};
        bool isSpace = c == ' ' || c == '\t';
        // Spaces do not trigger a wrap; they may hang past the edge. The test uses the glyph's
        // drawn width, not its advance, so blank room after the last glyph does not push it down.
        if (!isSpace && p.x + g->region.width > maxW) return wrap(i);
        // Taken before the push, so it is the index the space is about to get.
        if (isSpace) lastSpace = int(current.glyphs.size());
        current.glyphs.push_back(p);
        current.sources.push_back(i);
        x = penX + g->xAdvance;
        previous = c;
        return i + 1;
    }

    // The glyph at `i` overflows the line: move the open word down.
    size_t wrap(size_t i) {
        // Skipping the glyph also guarantees progress: wrapping an empty line would come back to
        // the same glyph again and again.
        if (current.glyphs.empty()) return i + 1;  // wider than the box: not drawn
        size_t resume = i;
        // Cuts the line at its last space, drops that space and resumes just after it. If "d"
        // overflows in "ab cd", lastSpace is 2, the line is cut to "ab" and placing resumes at
        // index 3, "c". Without a space the word breaks right at the overflowing glyph.
        if (lastSpace >= 0) {
            resume = current.sources[lastSpace] + 1;
            current.glyphs.resize(lastSpace);
            current.sources.resize(lastSpace);
        }
        newLine();
        return resume;
    }

    void newLine() {
        lines.push_back(current);
        current = {};
        lastSpace = -1;
        previous = -1;
        x = 0;
        // The next line would reach from y + lineHeight to y + 2 * lineHeight. With lineHeight 20
        // and maxH 50, the second line ends at 40 and fits; a third would end at 60, so breaking
        // stops and the remaining text is dropped.
        if (y + 2 * font.lineHeight > maxH)
            stopped = true;
        else
            y += font.lineHeight;
    }

    const BitmapFont& font;
    double maxW, maxH;
    std::vector<Line> lines;
    Line current;
    int lastSpace = -1;
    int previous = -1;
    double x = 0, y = 0;
    bool stopped = false;
};

}  // namespace

BitmapFont::Layout BitmapFont::arrange(const std::string& text, double boxWidth, double boxHeight,
                                       double fontSize, HAlign hAlign, VAlign vAlign) const {
    const double inf = std::numeric_limits<double>::infinity();
    // Breaking works in native units, so the box is divided by the scale: a size 32 font drawn at
    // 16 has scale 0.5, and a box 200 wide counts as 400. Unbounded sides become infinity, which
    // no width or height exceeds.
    double scale = fontSize > 0 ? fontSize / size : 1;
    double maxW = boxWidth > 0 ? boxWidth / scale : inf;
    double maxH = boxHeight > 0 ? boxHeight / scale : inf;
    std::vector<Line> lines = LineBreaker(*this, maxW, maxH).run(decodeUtf8(text));
    Layout layout;
    if (lines.empty()) return layout;
    double widest = 0;
    for (const Line& line : lines) widest = std::max(widest, lineWidth(line));
    // Without a box width, lines are aligned against the widest of them.
    double areaW = boxWidth > 0 ? maxW : widest;
    double textH = lines.size() * lineHeight;
    double dy = 0;
    // Rounding down is done in output pixels and converted back, so the shift is whole after
    // scaling. Horizontally the same happens below: dx 10.5 at scale 0.5 is 5.25 pixels, becomes
    // 5, and is kept as 10 native units.
    if (boxHeight > 0 && vAlign == VAlign::Center) dy = std::floor((maxH - textH) * scale / 2) / scale;
    if (boxHeight > 0 && vAlign == VAlign::Bottom) dy = std::floor((maxH - textH) * scale) / scale;
    double left = inf;
    for (const Line& line : lines) {
        double w = lineWidth(line);
        double dx = hAlign == HAlign::Right ? areaW - w : hAlign == HAlign::Center ? (areaW - w) / 2 : 0;
        dx = std::floor(dx * scale) / scale;
        left = std::min(left, dx);
        for (Placed p : line.glyphs) {
            p.x = (p.x + dx) * scale;
            p.y = (p.y + dy) * scale;
            p.scale = scale;
            layout.glyphs.push_back(p);
        }
    }
    layout.textBounds = {left * scale, dy * scale, widest * scale, textH * scale};
    return layout;
}
