#include "player/GodHand.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "actors/Hero.h"
#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Settings.h"
#include "player/GodHandUI.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "world/SpriteEntity.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

void GodHand::touchTile(TileEntity& cell) {
    if (currentCharge < MIN_CHARGE) return;
    lastClickedTile = std::make_pair(cell.posX, cell.posY);
    // Each cell's figures are copied first: a figure the tap kills leaves its cell mid-walk.
    // An empty cell, the most of them, is passed over without a copy. The copy is taken out
    // of the member for the walk, so a tap within a tap gets a list of its own.
    auto tap = [this](const TileEntity& at) {
        if (at.sprites.empty()) return;
        std::vector<std::shared_ptr<SpriteEntity>> copy = std::move(standing);
        copy.assign(at.sprites.begin(), at.sprites.end());
        for (auto& figure : copy)
            if (figure->touched()) spendCharge();
        copy.clear();
        standing = std::move(copy);
    };
    tap(cell);
    // The square around the cell in the neighbour order, column offset outer. A column or a
    // row where nobody stands holds no cell with figures: it is passed over (looked at anew
    // for each cell, as a tap can move figures).
    const TileEntityManager& tiles = *cell.manager;
    for (int i = -REACH; i <= REACH; ++i) {
        const int x = cell.posX + i;
        if (!tiles.figuresInColumn(x)) continue;
        for (int j = -REACH; j <= REACH; ++j)
            if ((i != 0 || j != 0) && tiles.figuresInRow(cell.posY + j))
                if (TileEntity* near = tiles.getTileAt(x, cell.posY + j)) tap(*near);
    }
}

void GodHand::spendCharge() {
    currentCharge = std::max(CHARGE_FLOOR, currentCharge * (1 - SPEND_SHARE));
    chargeCooldown = SPEND_COOLDOWN;
}

void GodHand::recharge() {
    Director& director = *player->director;
    if (director.state != Director::STATE_DUNGEON || director.game->sleep == -1) return;
    if (chargeCooldown > 1) chargeCooldown -= 0.35;
    if (chargeCooldown >= 3) return;
    if (currentCharge < 99) {
        // The cool-down never sinks below 0.75 by itself; a cool-down at or below 0 (set from
        // outside) must not divide: recovery then completes at once.
        currentCharge = chargeCooldown > 0 ? currentCharge + 20 / chargeCooldown : 100;
        if (currentCharge > 99) currentCharge = 100;
        return;
    }
    double level = player->godHandUI().level;
    double low = 100 + 8 * level * level;
    double high = 150 + 8 * level * level;
    if (currentCharge < low) {
        currentCharge += (200 + level * level * level) / (0.025 * currentCharge * currentCharge);
    } else if (currentCharge > high) {
        currentCharge += 0.01 * (100 + 4 * level * level - currentCharge);
    }
}

void GodHand::update() {
    recharge();
    autoTap();
}

void GodHand::autoTap() {
    if (!player->director->game->settings->tapUpgrades || currentCharge <= AUTO_TAP_CHARGE) return;
    Hero* fastest = player->roster().fastestHero();
    if (!fastest || !fastest->onCell()) return;
    if (TileEntity* cell = fastest->currentTile()) touchTile(*cell);
}

bool GodHand::waitsForItem() const {
    return isSoulCharge || isSoulBound || isPowerChance || isPowerSteal || isPowerDamage;
}

bool GodHand::cancelItemTarget() {
    if (!waitsForItem()) return false;
    isSoulCharge = isSoulBound = isPowerChance = isPowerSteal = isPowerDamage = false;
    Director& director = *player->director;
    if (!director.tooltipList.empty()) director.tooltipList.back()->remove();
    director.setState(director.prevState);
    if (pendingConsumable) player->inventory().add(*pendingConsumable, true, pendingConsumable->amount());
    pendingConsumable.reset();
    return true;
}
