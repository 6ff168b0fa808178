/*
 * Builds a single dungeon floor straight through the world context, then overrides how the cells
 * and layers are displayed so that the whole map fits in one picture. The dungeon name is first
 * turned into a row number for the level build; the reveal and the fitting come after it because
 * both read the size of the tile grid.
 */
#include "app/FloorViewer.h"

#include <algorithm>

#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/Embed.h"
#include "base/LayerManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/LevelManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"

bool FloorViewer::show(Game& game, const std::string& dungeon, int floor) {
    int index = dungeonIndex(game, dungeon);
    if (index < 0) return false;
    WorldContext& world = game.director->world();
    world.state = WorldContext::STATE_DUNGEON;
    world.tick = 1000;
    // Floors count from 1 here, so 0 or a negative number shows floor 1. It is set before init,
    // which receives only the dungeon's index.
    world.level.levelInfo->currentFloor = std::max(1, floor);
    world.level.init(index);
    reveal(game);
    fitMap(game);
    return true;
}

// Accepts the id or the row number as plain decimal text, and the first hit wins: "0" is the first
// row. -1 makes show return false before it touches the world.
int FloorViewer::dungeonIndex(Game& game, const std::string& dungeon) {
    const nlohmann::json& rows = game.embed->dungeons.data;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].value("id", "") == dungeon || std::to_string(i) == dungeon) return static_cast<int>(i);
    return -1;
}

void FloorViewer::reveal(Game& game) {
    TileEntityManager& tiles = game.director->world().tiles;
    for (int x = 0; x < tiles.levelWidth; ++x)
        for (int y = 0; y < tiles.levelHeight; ++y) {
            TileEntity* cell = tiles.getTileAt(x, y);
            if (!cell || !cell->image) continue;
            cell->hidden = false;
            cell->image->visible = true;
            cell->image->alpha = 1;
            cell->image->rotation = 0;
            cell->image->y = 32.0 * y;
            if (cell->shadows) {
                cell->shadows->visible = true;
                cell->shadows->alpha = 1;
            }
            tiles.wake(*cell);
        }
}

void FloorViewer::fitMap(Game& game) {
    LayerManager& layers = *game.layer;
    for (auto* layer : {&layers.ui, &layers.heroui, &layers.iap, &layers.infoBox, &layers.dragged,
                        &layers.title, &layers.pause, &layers.confirm, &layers.cursor, &layers.bg})
        if (*layer) (*layer)->visible = false;
    // On a 480 by 320 screen a map of 30 by 30 cells has a side of 960, so the scale is 320 / 960
    // = 1/3, x is 80 and y is 0.
    double side = 32.0 * game.director->world().tiles.levelWidth;
    double scale = std::min(game.screen->width, game.screen->height) / side;
    layers.main->visible = true;
    layers.main->alpha = 1;
    layers.main->scaleX = layers.main->scaleY = scale;
    layers.main->x = (game.screen->width - side * scale) / 2;
    layers.main->y = (game.screen->height - side * scale) / 2;
}
