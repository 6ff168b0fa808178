#pragma once

#include <string>
#include <vector>

#include "BuiltAtlas.h"

namespace assettool {

// Lays small sample rooms out of built cell pictures the way the game does (wall faces over
// floor, ceiling shadows multiplied in, a hero, a monster, stairs), to judge a tileset's look.
// Used by the "contact" mode of the asset tool with "@rooms=WALL/FLOOR[/MONSTER],...".
class RoomPreview {
public:
    static Image render(const BuiltAtlas& atlas, const std::vector<std::string>& rooms);
};

}  // namespace assettool
