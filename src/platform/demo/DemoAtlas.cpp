/*
 * Paints a 128 x 64 page in memory and writes the XML that describes it, so that the ordinary
 * atlas and font parsers can read both. Pictures take the upper half and the glyphs start at y =
 * 32. The glyph table is shared: an entry's index places the glyph on the page and gives the same
 * place in the font XML. atlas() comes before font(), which needs an atlas with the fonts/demo
 * region that the font XML names.
 */
#include "platform/demo/DemoAtlas.h"

#include <cctype>
#include <sstream>
#include <utility>
#include <vector>

namespace {

constexpr int PAGE_W = 128;
constexpr int PAGE_H = 64;
constexpr int FONT_X = 0;
constexpr int FONT_Y = 32;
constexpr int GLYPH_W = 3;
constexpr int GLYPH_H = 5;
constexpr int CELL = 4;  // glyphs sit in 4 x 6 cells of the font page
// 32 cells of 4 pixels fill the page width of 128 exactly, so a change to CELL, PER_ROW or PAGE_W
// affects the others.
constexpr int PER_ROW = 32;

// Each glyph: 5 rows of 3 pixels separated by spaces, '#' set.
const std::vector<std::pair<char, const char*>>& glyphs() {
    // The order decides each glyph's cell. An entry must hold 15 pixels besides the spaces,
    // because drawGlyphs reads indices 0 to 14.
    static const std::vector<std::pair<char, const char*>> table = {
        {'A', ".#. #.# ### #.# #.#"}, {'B', "##. #.# ##. #.# ##."}, {'C', ".## #.. #.. #.. .##"},
        {'D', "##. #.# #.# #.# ##."}, {'E', "### #.. ##. #.. ###"}, {'F', "### #.. ##. #.. #.."},
        {'G', ".## #.. #.# #.# .##"}, {'H', "#.# #.# ### #.# #.#"}, {'I', "### .#. .#. .#. ###"},
        {'J', "..# ..# ..# #.# .#."}, {'K', "#.# #.# ##. #.# #.#"}, {'L', "#.. #.. #.. #.. ###"},
        {'M', "#.# ### ### #.# #.#"}, {'N', "##. #.# #.# #.# #.#"}, {'O', ".#. #.# #.# #.# .#."},
        {'P', "##. #.# ##. #.. #.."}, {'Q', ".#. #.# #.# ##. .##"}, {'R', "##. #.# ##. #.# #.#"},
        {'S', ".## #.. .#. ..# ##."}, {'T', "### .#. .#. .#. .#."}, {'U', "#.# #.# #.# #.# ###"},
        {'V', "#.# #.# #.# #.# .#."}, {'W', "#.# #.# ### ### #.#"}, {'X', "#.# #.# .#. #.# #.#"},
        {'Y', "#.# #.# .#. .#. .#."}, {'Z', "### ..# .#. #.. ###"}, {'0', "### #.# #.# #.# ###"},
        {'1', ".#. ##. .#. .#. ###"}, {'2', "##. ..# .#. #.. ###"}, {'3', "##. ..# .#. ..# ##."},
        {'4', "#.# #.# ### ..# ..#"}, {'5', "### #.. ##. ..# ##."}, {'6', ".## #.. ### #.# ###"},
        {'7', "### ..# .#. .#. .#."}, {'8', "### #.# ### #.# ###"}, {'9', "### #.# ### ..# ##."},
        {'.', "... ... ... ... .#."}, {',', "... ... ... .#. #.."}, {'!', ".#. .#. .#. ... .#."},
        {'?', "##. ..# .#. ... .#."}, {':', "... .#. ... .#. ..."}, {'-', "... ... ### ... ..."},
        {'+', "... .#. ### .#. ..."}, {'/', "..# ..# .#. #.. #.."}, {'\'', ".#. .#. ... ... ..."},
        {'(', "..# .#. .#. .#. ..#"}, {')', "#.. .#. .#. .#. #.."}, {'%', "#.# ..# .#. #.. #.#"},
        {'$', ".## ##. .#. .## ##."}, {'*', "... #.# .#. #.# ..."},
    };
    return table;
}

std::string rows(const char* bits) {
    std::string s;
    for (const char* p = bits; *p; ++p) {
        if (*p != ' ') s += *p;
    }
    return s;
}

void drawGlyphs(Bitmap& page) {
    int i = 0;
    for (const auto& [ch, bits] : glyphs()) {
        std::string r = rows(bits);
        // '6' has index 32, so it starts the second row: gx = 0, gy = 32 + 6 = 38. The fourth
        // column and sixth row of a cell stay empty as spacing.
        int gx = FONT_X + (i % PER_ROW) * CELL, gy = FONT_Y + (i / PER_ROW) * (GLYPH_H + 1);
        for (int k = 0; k < GLYPH_W * GLYPH_H; ++k) {
            // Turns the flat index into a pixel: k = 7 is column 1 of row 2.
            if (r[k] == '#') page.setPixel(gx + k % GLYPH_W, gy + k / GLYPH_W, 0xFFFFFFFF);
        }
        ++i;
    }
}

void drawPictures(Bitmap& page) {
    // hero: a little knight, 16 x 16 at (0, 0)
    page.fillRect(5, 1, 6, 5, 0xD8A878FF);
    // Overlaps the top row of the rectangle before it, and the two single pixels that follow lie
    // on that rectangle too, so the order of these calls matters.
    page.fillRect(4, 0, 8, 2, 0x8C8C9CFF);
    page.fillRect(6, 3, 1, 1, 0x202020FF);
    page.fillRect(9, 3, 1, 1, 0x202020FF);
    page.fillRect(3, 6, 10, 6, 0x3C64C8FF);
    page.fillRect(1, 7, 2, 4, 0xD8A878FF);
    page.fillRect(13, 4, 2, 8, 0xC8C8D8FF);
    page.fillRect(4, 12, 3, 4, 0x5A3C28FF);
    page.fillRect(9, 12, 3, 4, 0x5A3C28FF);
    // gem: a diamond, 12 x 12 at (16, 0)
    for (int yy = 0; yy < 12; ++yy) {
        // Grows from 0 to 5 and shrinks again: row 0 fills 2 pixels from x = 21, rows 5 and 6 fill
        // all 12 from x = 16, row 11 fills 2 again.
        int half = yy < 6 ? yy : 11 - yy;
        page.fillRect(16 + 5 - half, yy, 2 * half + 2, 1, yy < 6 ? 0x6CE0F0FF : 0x2C90C8FF);
    }
    // tile: a 16 x 16 checker at (32, 0)
    for (int yy = 0; yy < 16; ++yy) {
        // Makes squares of 4 pixels: at (5, 2) the sum is 1 + 0, which is odd and takes the first
        // colour.
        for (int xx = 0; xx < 16; ++xx)
            page.setPixel(32 + xx, yy, ((xx / 4 + yy / 4) % 2) ? 0x5A5046FF : 0x786A5AFF);
    }
    // white: 4 x 4 at (48, 0)
    page.fillRect(48, 0, 4, 4, 0xFFFFFFFF);
}

}  // namespace

std::shared_ptr<const Bitmap> DemoAtlas::page() {
    Bitmap bitmap(PAGE_W, PAGE_H, 0);
    drawPictures(bitmap);
    drawGlyphs(bitmap);
    return std::make_shared<const Bitmap>(std::move(bitmap));
}

// The rectangles repeat by hand the positions used in drawPictures and the glyph area from FONT_Y
// down, so a picture moved there must be moved here too.
std::string DemoAtlas::atlasXml() {
    return "<TextureAtlas imagePath=\"demo.png\">\n"
           "  <SubTexture name=\"demo/hero\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>\n"
           "  <SubTexture name=\"demo/gem\" x=\"16\" y=\"0\" width=\"12\" height=\"12\" pivotX=\"6\" "
           "pivotY=\"6\"/>\n"
           "  <SubTexture name=\"demo/tile\" x=\"32\" y=\"0\" width=\"16\" height=\"16\"/>\n"
           "  <SubTexture name=\"demo/white\" x=\"48\" y=\"0\" width=\"4\" height=\"4\"/>\n"
           "  <SubTexture name=\"fonts/demo\" x=\"0\" y=\"32\" width=\"128\" height=\"32\"/>\n"
           "</TextureAtlas>\n";
}

std::string DemoAtlas::fontXml() {
    std::ostringstream out;
    out << "<font><info face=\"demo\" size=\"5\" smooth=\"0\"/>"
        << "<common lineHeight=\"6\" base=\"5\" scaleW=\"128\" scaleH=\"32\" pages=\"1\"/>"
        << "<pages><page id=\"0\" file=\"fonts/demo\"/></pages><chars>";
    auto glyph = [&out](int id, int x, int y, int w) {
        out << "<char id=\"" << id << "\" x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\""
            << (w ? GLYPH_H : 0) << "\" xoffset=\"0\" yoffset=\"0\" xadvance=\"4\" page=\"0\"/>";
    };
    // The space has no pixels, just the advance of 4 that the lambda gives each character.
    glyph(' ', 0, 0, 0);
    int i = 0;
    for (const auto& [ch, bits] : glyphs()) {
        // Relative to the fonts/demo region, so FONT_X and FONT_Y are left out: '6' is at (0, 6)
        // here and at (0, 38) on the page.
        int x = (i % PER_ROW) * CELL, y = (i / PER_ROW) * (GLYPH_H + 1);
        glyph(ch, x, y, GLYPH_W);
        // The table has no small letters, so each one is listed with the rectangle of its capital.
        if (std::isupper(static_cast<unsigned char>(ch)))
            glyph(std::tolower(static_cast<unsigned char>(ch)), x, y, GLYPH_W);
        ++i;
    }
    out << "</chars><kernings count=\"0\"/></font>";
    return out.str();
}

std::shared_ptr<TextureAtlas> DemoAtlas::atlas() {
    return TextureAtlas::fromXml(page(), atlasXml(), "built-in demo atlas");
}

std::shared_ptr<BitmapFont> DemoAtlas::font(const TextureAtlas& atlas) {
    return BitmapFont::fromXml(fontXml(), atlas, FONT_NAME, "built-in demo font");
}
