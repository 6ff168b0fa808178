#include "player/GodHand.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "world/SpriteEntity.h"
#include "world/TileEntity.h"

namespace {

constexpr double HIT_COST = 0.35;
constexpr double CHARGE_FLOOR = 30;
constexpr int RECHARGE_PAUSE = 6;

}  // namespace

void GodHand::touchTile(TileEntity& cell) {
    if (currentCharge < MIN_CHARGE) return;
    lastClickedTile = std::make_pair(cell.posX, cell.posY);
    // The figures are gathered first and held, so a figure the tap kills or moves is safe.
    std::vector<std::shared_ptr<SpriteEntity>> reached(cell.sprites.begin(), cell.sprites.end());
    for (TileEntity* near : cell.findNeighbours(REACH))
        reached.insert(reached.end(), near->sprites.begin(), near->sprites.end());
    for (auto& figure : reached) {
        if (!figure->touched()) continue;
        currentCharge = std::max(CHARGE_FLOOR, currentCharge * (1 - HIT_COST));
        rechargePause = RECHARGE_PAUSE;
    }
}

void GodHand::lastHit() {
    currentCharge *= 1.5;
}
