/*
 * Draws small maps as text, passes the surroundings of one wall cell to WallShading::decide and
 * checks the look that comes back: its texture, whether it is a face, and which shadows fall at
 * which offsets. Sketch translates characters into neighbour kinds, and shadowsOf turns the shadow
 * list into a lookup by texture. Face variants are drawn from a seeded Random, so a check accepts
 * any allowed variant instead of a fixed one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/Random.h"
#include "world/WallShading.h"

namespace {

using Near = WallShading::Near;

// A small hand-made map: '#' wall, '.' floor, 'D' door, 'S' stairs, ' ' nothing.
struct Sketch {
    std::vector<std::string> rows;

    Near at(int x, int y) const {
        // The row must be known to exist before its length is read. Each row is measured by
        // itself, so rows may differ in length, and everything outside the drawing counts as
        // nothing.
        if (y < 0 || y >= static_cast<int>(rows.size()) || x < 0 || x >= static_cast<int>(rows[y].size()))
            return Near::Nothing;
        switch (rows[y][x]) {
            case '#':
                return Near::Wall;
            case '.':
                return Near::Floor;
            case 'D':
                return Near::Door;
            case 'S':
                return Near::Other;
            default:
                return Near::Nothing;
        }
    }

    WallShading::Look look(int x, int y, Random& utils, const std::string& base = "wall/king_brick2",
                           int dungeon = 2) const {
        // The callback receives offsets from the cell under test. Rows are listed from the top, so
        // a dy of 1 means the cell below.
        return WallShading::decide(
            base, base, [&](int dx, int dy) { return at(x + dx, y + dy); }, dungeon, utils);
    }
};

// Shadows sharing a texture collapse into one entry, the last, so count yields 0 or 1 and says
// whether that kind of shadow is present.
std::map<std::string, std::pair<int, int>> shadowsOf(const WallShading::Look& look) {
    std::map<std::string, std::pair<int, int>> spots;
    for (const auto& s : look.shadows) spots[s.texture] = {s.dx, s.dy};
    return spots;
}

// The inside spans columns 1 to 5 and rows 1 to 4, with a free-standing door at (3, 3) and stairs
// in the lower wall at (3, 5).
const Sketch ROOM{{
    "#######",
    "#.....#",
    "#.....#",
    "#..D..#",
    "#.....#",
    "###S###",
    "#######",
}};

TEST(WallShading, topWallRowShowsFacesWithShadowsBelow) {
    Random utils(1);
    for (int x = 1; x <= 5; ++x) {
        SCOPED_TRACE("column " + std::to_string(x));
        WallShading::Look look = ROOM.look(x, 0, utils);
        EXPECT_TRUE(look.face);
        // The base's final digit gives way to _end and a variant number, so wall/king_brick2
        // becomes wall/king_brick_end0 or wall/king_brick_end1.
        EXPECT_TRUE(look.texture == "wall/king_brick_end0" || look.texture == "wall/king_brick_end1")
            << look.texture;
        auto spots = shadowsOf(look);
        // the face beside the left wall, whose below-left neighbour is that wall
        EXPECT_EQ(spots.count(x == 1 ? "ceilingCornerIn" : "ceilingBot"), 1u);
        EXPECT_EQ(spots.count(x == 1 ? "ceilingBot" : "ceilingCornerIn"), 0u);
    }
    // Below the corner stands the left wall, not floor, so it is no face and keeps its base
    // texture.
    WallShading::Look corner = ROOM.look(0, 0, utils);
    EXPECT_FALSE(corner.face);
    EXPECT_EQ(corner.texture, "wall/king_brick2");
}

TEST(WallShading, leftWallCastsSideShadowsBelowItsTopmostCell) {
    Random utils(1);
    EXPECT_EQ(shadowsOf(ROOM.look(0, 1, utils)).count("ceilingSide"), 0u);  // above-right is the top wall
    // From row 2 on the above-right neighbour is floor: for (0, 2) it is (1, 1). The shadow then
    // falls one cell to the right, on the floor beside the wall.
    for (int y = 2; y <= 4; ++y) {
        auto spots = shadowsOf(ROOM.look(0, y, utils));
        ASSERT_EQ(spots.count("ceilingSide"), 1u) << y;
        EXPECT_EQ(spots["ceilingSide"], std::make_pair(1, 0));
    }
    // the right wall has the room on its left, not its right
    EXPECT_TRUE(ROOM.look(6, 2, utils).shadows.empty());
}

TEST(WallShading, onlyFloorBelowMakesAFaceAndACorner) {
    Random utils(1);
    const Sketch sketch{{
        "## #",
        "#.DS",
        "....",
    }};
    EXPECT_FALSE(sketch.look(2, 0, utils).face);  // a door below
    EXPECT_FALSE(sketch.look(3, 0, utils).face);  // stairs below
    WallShading::Look look = sketch.look(0, 0, utils);
    EXPECT_FALSE(look.face);            // a wall below
    EXPECT_TRUE(look.shadows.empty());  // right is a wall too
    WallShading::Look inner = sketch.look(0, 1, utils);
    auto spots = shadowsOf(inner);
    EXPECT_TRUE(inner.face);
    EXPECT_EQ(spots.count("ceilingCorner"), 1u);  // below, right and below-right are floor
    // Offsets count from the wall itself, so the corner shadow of (0, 1) lands on (1, 2).
    EXPECT_EQ(spots["ceilingCorner"], std::make_pair(1, 1));
    EXPECT_EQ(spots.count("ceilingSide"), 0u);  // its above-right neighbour is a wall
}

TEST(WallShading, mechFacesUseFourVariants) {
    Random utils(3);
    std::map<std::string, int> seen;
    // Column 2 of the top row has floor below it, so each call draws a face. With 200 draws from a
    // fixed seed all four variants turn up, and the run is repeatable.
    for (int i = 0; i < 200; ++i) seen[ROOM.look(2, 0, utils, "wall/mech_wall1", 11).texture]++;
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.count("wall/mech_wall_end3"), 1u);
}

TEST(WallShading, iceWallsTakeEdgesAndNoShadows) {
    Random utils(1);
    const std::string base = "wall/glacial_forest3";
    struct Case {
        const char* name;
        Sketch sketch;  // the wall under test stands at (1, 1)
        const char* texture;
    };
    // The order of precedence matters where several sides are open. In the fourth sketch the
    // right, the top and the below-left are all floor, and right_top wins over the left diagonal.
    // Blanks are not open: with blank corners and floor only on the right, the plain right edge is
    // chosen.
    const Case cases[] = {
        {"open above and below wins", {{" . ", ".#.", " . "}}, "wall/glacial_forest_single"},
        {"left, right and above", {{" . ", ".#.", " # "}}, "wall/glacial_forest_middle_top"},
        {"left and above", {{" . ", ".##", " # "}}, "wall/glacial_forest_left_top"},
        {"right and above beat the left diagonals", {{"...", "##.", ".# "}}, "wall/glacial_forest_right_top"},
        {"above with left diagonals", {{"...", "###", ".##"}}, "wall/glacial_forest_left_top"},
        {"left and right", {{" # ", ".#.", " # "}}, "wall/glacial_forest_middle"},
        {"right only", {{" # ", "##.", " # "}}, "wall/glacial_forest_right"},
        {"below-right only", {{" # ", "###", "##."}}, "wall/glacial_forest_right"},
        {"below-left only", {{" # ", "###", ".##"}}, "wall/glacial_forest_left"},
        {"a door counts as open", {{" D ", "###", " # "}}, "wall/glacial_forest_top"},
        {"closed in", {{"###", "###", "###"}}, "wall/glacial_forest3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WallShading::Look look = c.sketch.look(1, 1, utils, base, 12);
        EXPECT_FALSE(look.castsShadows);
        EXPECT_TRUE(look.shadows.empty());
        EXPECT_EQ(look.texture, c.texture);
        // In this set any edge texture counts as a face, so only the closed-in wall, which keeps
        // its base, does not.
        EXPECT_EQ(look.face, std::string(c.texture) != base);
    }
    // With floor only below, the wall shows its front, and here one of two variants is drawn
    // instead of a fixed edge.
    Sketch below{{" # ", "###", " . "}};
    std::string face = below.look(1, 1, utils, base, 12).texture;
    EXPECT_TRUE(face == "wall/glacial_forest_end0" || face == "wall/glacial_forest_end1") << face;
}

}  // namespace
