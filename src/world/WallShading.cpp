#include "world/WallShading.h"

#include "frame/MyUtils.h"

std::string WallShading::stem(const std::string& base) { return base.empty() ? base : base.substr(0, base.size() - 1); }

WallShading::Look WallShading::decide(const std::string& base, const std::string& current, const Neighbour& at,
                                      int dungeonNumber, MyUtils& utils) {
    if (isIceWall(base)) return ice(base, current, at, utils);
    return ordinary(base, at, dungeonNumber, utils);
}

WallShading::Look WallShading::ordinary(const std::string& base, const Neighbour& at, int dungeonNumber,
                                        MyUtils& utils) {
    Look look;
    look.texture = base;
    bool floorBelow = at(0, 1) == Near::Floor;
    if (floorBelow) {
        int top = dungeonNumber == DUNGEON_WITH_FOUR_FACES ? 3 : 1;
        look.texture = stem(base) + "_end" + std::to_string(static_cast<int>(utils.rndInt(0, top)));
        look.face = true;
        look.shadows.push_back({at(-1, 1) == Near::Wall ? "ceilingCornerIn" : "ceilingBot", 0, 1});
    }
    if (at(1, 0) == Near::Floor && at(1, -1) != Near::Wall) look.shadows.push_back({"ceilingSide", 1, 0});
    if (floorBelow && at(1, 0) == Near::Floor && at(1, 1) == Near::Floor) look.shadows.push_back({"ceilingCorner", 1, 1});
    return look;
}

WallShading::Look WallShading::ice(const std::string& base, const std::string& current, const Neighbour& at,
                                   MyUtils& utils) {
    auto open = [&](int dx, int dy) {
        Near near = at(dx, dy);
        return near == Near::Floor || near == Near::Door;
    };
    bool below = open(0, 1), above = open(0, -1), left = open(-1, 0), right = open(1, 0);
    Look look;
    look.texture = current;
    look.castsShadows = false;
    std::string edge = stem(base);
    auto apply = [&](bool holds, const std::string& suffix) {
        if (!holds) return;
        look.texture = edge + suffix;
        look.face = true;
    };
    if (below) apply(true, "_end" + std::to_string(static_cast<int>(utils.rndInt(0, 1))));
    apply(above, "_top");
    apply(left && !below, "_left");
    apply(right && !below, "_right");
    apply(left && right && !below, "_middle");
    apply((left || (open(-1, -1) && open(-1, 1))) && above && !below, "_left_top");
    apply((right || (open(1, -1) && open(1, 1))) && above && !below, "_right_top");
    apply(left && right && above && !below, "_middle_top");
    apply(open(1, 1) && !left && !below && !above, "_right");
    apply(open(-1, 1) && !right && !below && !above, "_left");
    apply(above && below, "_single");
    return look;
}
