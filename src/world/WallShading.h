#pragma once

#include <functional>
#include <string>
#include <vector>

class Random;
class TileEntity;

// The look a wall cell takes from its neighbours once a map is laid: its front face (drawn
// under the figures) where floor lies below it, the ceiling shadows it casts on the floor
// below and to its right, or, for the ice walls of "glacial_forest", an edge picture that
// matches its open sides. Pure rules; `TileEntity::setShadow` applies them to the pictures.
class WallShading {
public:
    // What a neighbouring position holds, as far as the rules care.
    enum class Near { Nothing, Floor, Wall, Door, Other };
    // Reads the neighbour at a column and row offset from the wall.
    using Neighbour = std::function<Near(int dx, int dy)>;

    struct Shadow {
        std::string texture;  // "ceilingBot", "ceilingCornerIn", "ceilingSide", "ceilingCorner"
        int dx;               // offset of the shadowed cell from the wall, in cells
        int dy;
    };

    struct Look {
        std::string texture;  // the picture the wall shows (its base picture when unchanged)
        bool face = false;    // the picture moved under the figures (a face or ice edge)
        bool castsShadows = true;
        std::vector<Shadow> shadows;
    };

    static constexpr const char* ICE_WALL = "glacial_forest";
    static constexpr int DUNGEON_WITH_FOUR_FACES = 11;

    // The look of the wall whose base picture is `base`; `current` is the picture it shows
    // now (ice walls apply their rules again from it).
    static Look decide(const std::string& base, const std::string& current, const Neighbour& at,
                       int dungeonNumber, Random& utils);

    // Gives a wall cell its look on the map: face texture and holder, shadow container in
    // the shadow layer. Shadow pictures of an earlier call go back to the image pool.
    static void apply(TileEntity& cell);
    // Returns the cell's shadow pictures to the image pool and takes its container away.
    static void releaseShadows(TileEntity& cell);

    static bool isIceWall(const std::string& base) { return base.find(ICE_WALL) != std::string::npos; }
    // The base picture name without its variation digit.
    static std::string stem(const std::string& base);

private:
    static Look ordinary(const std::string& base, const Neighbour& at, int dungeonNumber, Random& utils);
    static Look ice(const std::string& base, const std::string& current, const Neighbour& at, Random& utils);
};
