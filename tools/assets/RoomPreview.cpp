/*
 * Renders a sheet of sample rooms, three to a row, each with a caption beneath. Each request is
 * split into wall, floor and optional monster names, and room() paints the fixed layout with them
 * from the atlas. Inside a room the order matters: cells first, then shadows, then figures, since
 * each step draws over the one before. A picture name that the atlas lacks ends the rendering with
 * an exception.
 */
#include "RoomPreview.h"

#include <algorithm>
#include <stdexcept>

#include "SourceReader.h"

namespace assettool {

namespace {

constexpr int CELL = 32, COLS = 9, ROWS = 7, GAP = 8;

// 'w' wall, '.' floor, 'd' door, 'u' up stairs, 'D' down stairs.
const char* LAYOUT[ROWS] = {"wwwwwwwww", "w...w...w", "w.......w", "d...ww..w",
                            "w.u....Dw", "w.......w", "wwwwwwwww"};

bool isWall(int x, int y) {
    return x >= 0 && y >= 0 && x < COLS && y < ROWS && LAYOUT[y][x] == 'w';
}
bool isFloor(int x, int y) {
    return x >= 0 && y >= 0 && x < COLS && y < ROWS && LAYOUT[y][x] == '.';
}

// Darkens by shadow.colour / 255, so white changes nothing; 200 under 128 becomes 100. The
// shadow's own alpha is ignored, so its strength has to lie in its colour.
void multiply(Image& target, const Image& shadow, int ox, int oy) {
    for (int y = 0; y < shadow.height; ++y)
        for (int x = 0; x < shadow.width; ++x) {
            if (!target.contains(ox + x, oy + y)) continue;
            Rgba& d = target.at(ox + x, oy + y);
            const Rgba s = shadow.at(x, y);
            d = {static_cast<uint8_t>(d.r * s.r / 255), static_cast<uint8_t>(d.g * s.g / 255),
                 static_cast<uint8_t>(d.b * s.b / 255), d.a};
        }
}

Image room(const BuiltAtlas& atlas, const std::string& wall, const std::string& floor,
           const std::string& monster) {
    Image img(COLS * CELL, ROWS * CELL, {0, 0, 0, 255});
    auto pic = [&](const std::string& name) {
        if (!atlas.rects().count(name)) throw std::runtime_error("no picture '" + name + "' in the atlas");
        return atlas.picture(name);
    };
    for (int y = 0; y < ROWS; ++y) {
        for (int x = 0; x < COLS; ++x) {
            // Picks a wall variant from the position, so the same room always looks the same: cell
            // (4, 3) gives 67 % 4 = 3.
            const int v = (x * 7 + y * 13) % 4;
            std::string name = "floor/" + floor + "0";
            if (LAYOUT[y][x] == 'w')
                name = "wall/" + wall + std::to_string(v) + (isFloor(x, y + 1) ? "" : "");
            if (LAYOUT[y][x] == 'w' && isFloor(x, y + 1))
                name = "wall/" + wall + "_end" + std::to_string(v % 2);
            if (LAYOUT[y][x] == '.') {
                // A floor set may have fewer than four variants; a missing one falls back to
                // variant 0.
                const std::string varied = "floor/" + floor + std::to_string((x * 5 + y * 3) % 4);
                if (atlas.rects().count(varied)) name = varied;
            }
            if (LAYOUT[y][x] == 'd') name = "doorRotatedLeft";
            if (LAYOUT[y][x] == 'u') name = "stone_stairs_up";
            if (LAYOUT[y][x] == 'D') name = "stone_stairs_down";
            img.copyFrom(pic(name), x * CELL, y * CELL);
        }
    }
    // Shadows need their own pass: they fall on cells to the right and below, which copyFrom would
    // otherwise overwrite later.
    for (int y = 0; y < ROWS; ++y)
        for (int x = 0; x < COLS; ++x) {
            if (!isWall(x, y)) continue;
            // The inner corner is for floor that also has a wall on its left, such as cell (1, 1)
            // under the top wall.
            if (isFloor(x, y + 1))
                multiply(img, pic(isWall(x - 1, y + 1) ? "ceilingCornerIn" : "ceilingBot"), x * CELL,
                         (y + 1) * CELL);
            // Skipped when a wall stands above that floor cell, since the wall's own downward
            // shadow covers it.
            if (isFloor(x + 1, y) && !isWall(x + 1, y - 1))
                multiply(img, pic("ceilingSide"), (x + 1) * CELL, y * CELL);
            if (isFloor(x, y + 1) && isFloor(x + 1, y) && isFloor(x + 1, y + 1))
                multiply(img, pic("ceilingCorner"), (x + 1) * CELL, (y + 1) * CELL);
        }
    const Image hero = pic("warrior");
    // Centred in cell (3, 2) with the feet on its bottom edge; a picture taller than 32 pixels
    // reaches into the cell above.
    img.drawOver(hero, 3 * CELL + (CELL - hero.width) / 2, 2 * CELL + CELL - hero.height);
    if (!monster.empty()) {
        const Image m = pic(monster);
        img.drawOver(m, 6 * CELL + (CELL - m.width) / 2, 5 * CELL + CELL - m.height);
    }
    return img;
}

}  // namespace

Image RoomPreview::render(const BuiltAtlas& atlas, const std::vector<std::string>& rooms) {
    const int perRow = 3;
    // Rounds up: 4 rooms take (4 + 2) / 3 = 2 rows.
    const int rows = (static_cast<int>(rooms.size()) + perRow - 1) / perRow;
    Image sheet(perRow * (COLS * CELL + GAP) + GAP, rows * (ROWS * CELL + GAP + 12) + GAP, {48, 48, 58, 255});
    for (size_t i = 0; i < rooms.size(); ++i) {
        const auto parts = SourceReader::split(rooms[i], '/');
        if (parts.size() < 2)
            throw std::runtime_error("a room is WALL/FLOOR[/MONSTER PATH], got '" + rooms[i] + "'");
        std::string monster;
        // The monster's picture name may itself contain slashes, so "a/b/c/d" gives the monster
        // "c/d".
        for (size_t k = 2; k < parts.size(); ++k) monster += (k > 2 ? "/" : "") + parts[k];
        const int x = GAP + static_cast<int>(i % perRow) * (COLS * CELL + GAP);
        const int y = GAP + static_cast<int>(i / perRow) * (ROWS * CELL + GAP + 12);
        sheet.copyFrom(room(atlas, parts[0], parts[1], monster), x, y);
        atlas.drawText(sheet, "04b03_8", x, y + ROWS * CELL + 2, parts[0] + " / " + parts[1],
                       {230, 230, 230, 255});
    }
    return sheet;
}

}  // namespace assettool
