/*
 * Draws atlas pictures in rows on one sheet, each over a checkerboard with its name beneath, and
 * optionally a block of font samples above them. The first pass over the entries stores a position
 * for each and finds the sheet's height; the second draws at those positions, so places and
 * entries must keep the same order.
 */
#include "ContactSheet.h"

#include <algorithm>

namespace assettool {

namespace {

constexpr int GAP = 6;
constexpr Rgba BACK{48, 48, 58, 255};
constexpr Rgba LABEL{230, 230, 230, 255};
const char* LABEL_FONT = "04b03_8";
const char* SAMPLE = "The quick brown fox jumps over the lazy dog 0123456789 .,:;!?'\"-+*/%$#&()[]<>=_|";
const char* SAMPLE_CAPS = "HERO'S KEEP: ENTER... DUNGEONS 1,234,567 GOLD +50% [OK] <NO>";

// Squares are counted from the picture's own corner, so the pattern looks the same wherever it
// lands: offset (8, 0) gives 1 + 0, odd, the lighter grey.
void checker(Image& img, int x, int y, int w, int h) {
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            img.set(x + xx, y + yy, ((xx / 8 + yy / 8) % 2) ? Rgba{86, 86, 98, 255} : Rgba{70, 70, 82, 255});
}

}  // namespace

Image ContactSheet::render(const BuiltAtlas& atlas, const std::string& prefix, bool withFonts, int width) {
    struct Entry {
        std::string name;
        Image image;
        int width, height;
    };
    std::vector<Entry> entries;
    std::vector<std::string> prefixes;
    // An empty prefix still runs the loop once and yields one empty string, which every name
    // starts with. "a,b" yields "a" and "b".
    for (size_t start = 0, comma; start <= prefix.size(); start = comma + 1) {
        comma = std::min(prefix.find(',', start), prefix.size());
        prefixes.push_back(prefix.substr(start, comma - start));
    }
    for (const auto& region : atlas.rects()) {
        const std::string& name = region.first;  // no structured binding: clang 14 cannot capture one
        const bool wanted = std::any_of(prefixes.begin(), prefixes.end(),
                                        [&](const std::string& p) { return name.rfind(p, 0) == 0; });
        if (!wanted) continue;
        if (name.rfind("fonts/", 0) == 0 && prefix.empty()) continue;  // the font samples show those
        Image img = atlas.picture(name);
        const int labelWidth = atlas.textWidth(LABEL_FONT, name);
        entries.push_back({name, img, std::max(img.width, labelWidth), img.height + 12});
    }
    // First pass: measure; second: draw.
    const int fontBlock = withFonts ? static_cast<int>(atlas.fonts().size()) * 64 + GAP : 0;
    int x = GAP, y = GAP + fontBlock, row = 0;
    std::vector<std::pair<int, int>> places;
    for (const Entry& e : entries) {
        // At width 100, two entries 40 wide go to x 6 and 52; a third would need 98 + 40 + 6, so
        // it starts a new row.
        if (x + e.width + GAP > width) {
            x = GAP;
            y += row + GAP;
            row = 0;
        }
        places.push_back({x, y});
        x += e.width + GAP;
        row = std::max(row, e.height);
    }
    Image sheet(width, y + row + GAP, BACK);
    if (withFonts) {
        int fy = GAP;
        for (const auto& font : atlas.fonts()) {
            atlas.drawText(sheet, LABEL_FONT, GAP, fy, font.name, {255, 220, 120, 255});
            atlas.drawText(sheet, font.name, GAP, fy + 10, SAMPLE, {255, 255, 255, 255});
            atlas.drawText(sheet, font.name, GAP, fy + 12 + font.lineHeight, SAMPLE_CAPS,
                           {255, 255, 255, 255});
            fy += 64;
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto [ex, ey] = places[i];
        checker(sheet, ex, ey, entries[i].image.width, entries[i].image.height);
        sheet.drawOver(entries[i].image, ex, ey);
        atlas.drawText(sheet, LABEL_FONT, ex, ey + entries[i].image.height + 2, entries[i].name, LABEL);
    }
    return sheet;
}

}  // namespace assettool
