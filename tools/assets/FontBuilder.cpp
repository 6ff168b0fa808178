/*
 * Turns text glyph designs into font pages and .fnt descriptors. build() loads every design before
 * fonts.txt, because each font line is rendered at once from a design already in memory. The page
 * goes to the library as a picture, while the metrics collect in `fonts` until writeDescriptors()
 * writes them, so that has to run after build(). Input faults are reported through
 * SourceReader::fail, and the code behind those calls relies on it not returning.
 */
#include "FontBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "SourceError.h"
#include "XmlText.h"

namespace assettool {

// buildFont() refuses a design that lacks one of these, so a character added here has to be drawn
// in each design that a font uses.
const std::string FontBuilder::REQUIRED_CHARS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;!?'\"-+*/%$#&()[]<>=_|";

namespace {

constexpr int PAGE_WIDTH = 256;
constexpr int PAD = 2;

struct Style {
    Rgba ink{255, 255, 255, 255};
    Rgba shade{255, 255, 255, 255};
    Rgba outline{0, 0, 0, 255};
    int scaleX = 1;       // page pixels per design column
    int scaleY = 1;       // page pixels per design row
    bool border = false;  // ring the ink with one design pixel of outline
    bool shadow = false;  // drop a dark copy one design pixel below right
    // Design rows counted from the bottom that take `shade` instead of `ink`; 0 shades none.
    int shadeRows = 0;

    // Both styles get the margin on all four sides, although a shadow only falls right and down.
    // buildFont() needs the same values for its offsets.
    int marginX() const { return border || shadow ? scaleX : 0; }
    int marginY() const { return border || shadow ? scaleY : 0; }
};

// One glyph design scaled up and decorated by the style.
Image renderGlyph(const std::vector<std::string>& rows, const Style& style) {
    // Takes the width from the first row, so there must be at least one row and all must be
    // equally wide; readDesign() checks both.
    const int w = static_cast<int>(rows[0].size()) * style.scaleX,
              h = static_cast<int>(rows.size()) * style.scaleY;
    const int mx = style.marginX(), my = style.marginY();
    Image img(w + 2 * mx, h + 2 * my);
    // The bounds must be tested before dividing: -1 / 2 is 0 in C++, so a pixel in the margin
    // would otherwise read the first column.
    auto ink = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && rows[y / style.scaleY][x / style.scaleX] == '#';
    };
    for (int y = -my; y < h + my; ++y) {
        for (int x = -mx; x < w + mx; ++x) {
            Rgba c{};
            if (ink(x, y)) {
                // With shadeRows 2 and scaleY 2, the lowest four pixel rows get the shade.
                const int fromBottom = h - 1 - y;
                c = fromBottom < style.shadeRows * style.scaleY ? style.shade : style.ink;
            } else if (style.border) {
                // Searches the square one design pixel around this spot, diagonals included, and
                // an outline with non-zero alpha ends both loops at the first ink found.
                for (int dy = -my; dy <= my && c.a == 0; ++dy)
                    for (int dx = -mx; dx <= mx && c.a == 0; ++dx)
                        if (ink(x + dx, y + dy)) c = style.outline;
            } else if (style.shadow && ink(x - mx, y - my)) {
                // Reached when the spot one design pixel up and left is ink and this one is not,
                // so the shadow never covers the glyph.
                c = style.outline;
            }
            img.at(x + mx, y + my) = c;
        }
    }
    return img;
}

// Lays the glyphs in rows on one page, with padding so smoothed drawing never bleeds, and
// records where each one went.
Image layOut(std::vector<std::pair<FontBuilder::CharBox, Image>>& glyphs) {
    int x = PAD, y = PAD, rowHeight = 0;
    for (auto& [box, img] : glyphs) {
        // A glyph 20 wide fits at x = 234, as 234 + 20 + 2 is exactly 256; at 236 it starts a new
        // row.
        if (x + img.width + PAD > PAGE_WIDTH) {
            x = PAD;
            y += rowHeight + PAD;
            rowHeight = 0;
        }
        box.x = x;
        box.y = y;
        x += img.width + PAD;
        rowHeight = std::max(rowHeight, img.height);
    }
    // The height is known only after all glyphs are placed, which is why copying takes a second
    // loop.
    Image page(PAGE_WIDTH, y + rowHeight + PAD);
    for (const auto& [box, img] : glyphs) page.copyFrom(img, box.x, box.y);
    return page;
}

}  // namespace

void FontBuilder::build(const std::string& dir) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".glyphs") paths.push_back(entry.path().string());
    // The directory iterator promises no order; sorting fixes the order of reading, and with it
    // which of two designs with the same name is reported as the duplicate.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) readDesign(path);
    readFontList(dir + "/fonts.txt");
}

// design NAME rows=R base=B [spacing=S], then "glyph C" followed by exactly R rows of '#' and '.'.
void FontBuilder::readDesign(const std::string& path) {
    SourceReader reader(path);
    std::string line;
    // The design that the following glyph lines fill; null until the first "design" line.
    Design* design = nullptr;
    while (reader.nextStatement(line)) {
        const auto words = SourceReader::split(line);
        if (words[0] == "design") {
            if (words.size() < 2) reader.fail("expected: design NAME rows=R base=B [spacing=S]");
            if (designs.count(words[1])) reader.fail("duplicate font design '" + words[1] + "'");
            const Options options(reader, words, 2);
            options.allow({"rows", "base", "spacing"});
            design = &designs[words[1]];
            design->rows = options.integer("rows", 0);
            design->base = options.integer("base", 0);
            design->spacing = options.integer("spacing", 1);
            if (design->rows < 1 || design->base < 1 || design->base > design->rows)
                reader.fail("rows and base must be positive and base at most rows");
            continue;
        }
        if (words[0] != "glyph") reader.fail("expected 'design' or 'glyph', got '" + words[0] + "'");
        if (!design) reader.fail("glyph before any 'design' line");
        // Skips the five letters and one space, so "glyph A" gives "A". A second space would stay
        // in the label, make it two characters long and get it refused.
        const std::string label = line.substr(line.find("glyph") + 6);
        int id = 0;
        if (label == "space")
            id = ' ';
        else if (label.size() == 1)
            id = static_cast<unsigned char>(label[0]);
        else
            reader.fail("glyph must name one character or 'space', got '" + label + "'");
        if (design->glyphs.count(id)) reader.fail("duplicate glyph '" + label + "'");
        Glyph glyph;
        for (int r = 0; r < design->rows; ++r) {
            // Overwrites `line`, so the messages below use the label copied from it earlier.
            if (!reader.nextLine(line)) reader.fail("glyph '" + label + "' ends early");
            if (line.empty() || line.find_first_not_of("#.") != std::string::npos)
                reader.fail("glyph rows hold only '#' and '.'");
            // The first row sets the width that renderGlyph() and the advance rely on.
            if (!glyph.rows.empty() && line.size() != glyph.rows[0].size())
                reader.fail("glyph '" + label + "' has rows of different widths");
            glyph.rows.push_back(line);
        }
        design->glyphs[id] = glyph;
    }
}

// font NAME design=D scale=S [scaleX=X] size=N [style=plain|border|shadow] [smooth] [color=C] [shade=C
// shadeRows=R]
void FontBuilder::readFontList(const std::string& path) {
    SourceReader reader(path);
    std::string line;
    while (reader.nextStatement(line)) {
        const auto words = SourceReader::split(line);
        if (words[0] != "font" || words.size() < 2)
            reader.fail("expected: font NAME design=D scale=S size=N ...");
        const Options options(reader, words, 2);
        options.allow({"design", "scale", "scaleX", "size", "style", "smooth", "color", "shade", "shadeRows",
                       "outline"});
        buildFont(reader, words[1], options);
    }
}

void FontBuilder::buildFont(SourceReader& reader, const std::string& name, const Options& options) {
    const auto it = designs.find(options.text("design"));
    if (it == designs.end()) reader.fail("unknown font design '" + options.text("design") + "'");
    const Design& design = it->second;
    // Ids were stored from unsigned char, so the lookup converts the same way.
    for (char c : REQUIRED_CHARS)
        if (!design.glyphs.count(static_cast<unsigned char>(c)))
            reader.fail(std::string("design '") + options.text("design") + "' lacks the glyph '" + c + "'");
    Style style;
    style.scaleY = options.integer("scale", 1);
    style.scaleX = options.integer("scaleX", style.scaleY);
    if (style.scaleX < 1 || style.scaleY < 1) reader.fail("scale and scaleX must be positive");
    const std::string kind = options.text("style", "plain");
    if (kind == "border")
        style.border = true;
    else if (kind == "shadow")
        style.shadow = true;
    else if (kind != "plain")
        reader.fail("style must be plain, border or shadow");
    if (options.has("color") && !colors::parseHex(options.text("color"), style.ink)) reader.fail("bad color");
    // Has to follow the parsing of "color", so that without a "shade" option the shaded rows match
    // the ink.
    style.shade = style.ink;
    if (options.has("shade") && !colors::parseHex(options.text("shade"), style.shade))
        reader.fail("bad shade");
    if (options.has("outline") && !colors::parseHex(options.text("outline"), style.outline))
        reader.fail("bad outline");
    style.shadeRows = options.integer("shadeRows", 0);
    const int mx = style.marginX(), my = style.marginY();

    Font font;
    font.name = name;
    font.size = options.integer("size", 0);
    font.smooth = options.has("smooth");
    // With 8 rows, scale 2 and a border, the glyphs are 16 + 4 = 20 high, so size 16 still gives a
    // line height of 20. A base of 7 becomes 14 + 2 = 16, counted from the top of the margin.
    font.lineHeight = std::max(font.size, design.rows * style.scaleY + 2 * my);
    font.base = design.base * style.scaleY + my;
    std::vector<std::pair<CharBox, Image>> glyphs;
    for (const auto& [id, glyph] : design.glyphs) {
        Image img = renderGlyph(glyph.rows, style);
        // A glyph 5 wide with spacing 1, scaleX 2 and a border advances (5 + 1) * 2 + 2 = 14. The
        // offsets -mx and -my pull the image back by its margin, so the ink itself starts at the
        // drawing position.
        const int advance = (static_cast<int>(glyph.rows[0].size()) + design.spacing) * style.scaleX + mx;
        // x and y stay 0 until layOut() sets them. The box is complete before the image is moved
        // from, so its width and height are still right.
        glyphs.push_back({CharBox{id, 0, 0, img.width, img.height, -mx, -my, advance}, std::move(img)});
    }
    const Image page = layOut(glyphs);
    // Must come after layOut(), which writes the positions into these boxes.
    for (const auto& glyph : glyphs) font.chars.push_back(glyph.first);
    font.pageWidth = page.width;
    font.pageHeight = page.height;
    // This name has to equal the page's file attribute in writeDescriptors(), which is how a
    // descriptor refers to its picture.
    library.add({"fonts/" + name, page, reader.path(), reader.lineNumber()});
    fonts.push_back(font);
}

// Returns false at the first stream that fails and leaves descriptors already written in place; a
// directory that can't be created throws instead.
bool FontBuilder::writeDescriptors(const std::string& outDir) const {
    std::filesystem::create_directories(outDir + "/fonts");
    for (const Font& font : fonts) {
        std::ofstream out(outDir + "/fonts/" + font.name + ".fnt");
        if (!out) return false;
        out << "<?xml version=\"1.0\"?>\n<font>\n";
        out << "  <info face=\"" << xmlEscape(font.name) << "\" size=\"" << font.size << "\" smooth=\""
            << (font.smooth ? 1 : 0) << "\"/>\n";
        out << "  <common lineHeight=\"" << font.lineHeight << "\" base=\"" << font.base << "\" scaleW=\""
            << font.pageWidth << "\" scaleH=\"" << font.pageHeight << "\" pages=\"1\"/>\n";
        out << "  <pages><page id=\"0\" file=\"fonts/" << xmlEscape(font.name) << "\"/></pages>\n";
        out << "  <chars count=\"" << font.chars.size() << "\">\n";
        for (const CharBox& c : font.chars)
            out << "    <char id=\"" << c.id << "\" x=\"" << c.x << "\" y=\"" << c.y << "\" width=\""
                << c.width << "\" height=\"" << c.height << "\" xoffset=\"" << c.xoffset << "\" yoffset=\""
                << c.yoffset << "\" xadvance=\"" << c.xadvance << "\" page=\"0\"/>\n";
        out << "  </chars>\n  <kernings count=\"0\"/>\n</font>\n";
        if (!out) return false;
    }
    return true;
}

// Names come in the order of the lines in fonts.txt.
std::vector<std::string> FontBuilder::fontNames() const {
    std::vector<std::string> names;
    for (const Font& font : fonts) names.push_back(font.name);
    return names;
}

}  // namespace assettool
