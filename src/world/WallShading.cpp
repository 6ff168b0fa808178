/*
 * Chooses a wall's picture and shadows from the cells around it and puts them on the map. `decide`
 * only returns a Look, by the ice rules or the ordinary ones; `apply` reads the neighbours from
 * the grid, then changes the cell's picture, layer and shadow container. The neighbours must
 * therefore be laid before it runs. Shadow pictures carry their texture name, which releaseShadows
 * needs to return them to the pool.
 */
#include "world/WallShading.h"

#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextureAtlas.h"
#include "world/LevelManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"

namespace {

// An empty slot and a position off the grid both count as Nothing, so walls at the map's border
// need no special case.
WallShading::Near nearOf(const TileEntity* cell) {
    if (!cell) return WallShading::Near::Nothing;
    if (cell->type == TileEntityManager::TILE_FLOOR) return WallShading::Near::Floor;
    if (cell->type == TileEntityManager::TILE_WALL) return WallShading::Near::Wall;
    if (cell->type == TileEntityManager::TILE_DOOR) return WallShading::Near::Door;
    return WallShading::Near::Other;
}

// Without an atlas, or for a name it lacks, the picture stays as it is.
void showTexture(TileEntity& cell, const std::string& name) {
    if (TextureAtlas* atlas = cell.manager->world().atlas)
        if (auto texture = atlas->getTexture(name)) cell.image->setTexture(texture);
}

void moveUnderFigures(TileEntity& cell) {
    LayerManager& layers = cell.manager->world().layers;
    // A picture already in the lower holder is left alone and keeps its place in the drawing
    // order.
    if (cell.image->parent != layers.tileHolderBottom.get()) {
        cell.image->removeFromParent();
        layers.tileHolderBottom->addChild(cell.image);
    }
}

}  // namespace

void WallShading::releaseShadows(TileEntity& cell) {
    if (!cell.shadows) return;
    ImagePool& pool = cell.manager->world().pictures;
    while (cell.shadows->numChildren() > 0) {
        // This reference keeps the picture alive once the container lets go of it.
        auto picture = std::dynamic_pointer_cast<Image>(cell.shadows->getChildAt(0));
        cell.shadows->removeChildAt(0);
        if (picture) pool.add(picture, picture->name);
    }
    cell.shadows->removeFromParent();
    cell.shadows.reset();
}

void WallShading::apply(TileEntity& cell) {
    if (cell.type != TileEntityManager::TILE_WALL || !cell.image) return;
    TileEntityManager& tiles = *cell.manager;
    WorldContext& world = tiles.world();
    bool ice = isIceWall(cell.texture);
    // An ordinary wall gets a container even when it casts nothing, so having one marks an earlier
    // call. The base picture is put back because the wall may no longer have a face.
    if (!ice && cell.shadows) {
        releaseShadows(cell);
        showTexture(cell, cell.texture);
        cell.dontPool = false;
    }
    Neighbour at = [&](int dx, int dy) { return nearOf(tiles.getTileAt(cell.posX + dx, cell.posY + dy)); };
    Look look =
        decide(cell.texture, cell.texture, at, world.level.levelInfo->currentDungeonNumber, world.random);
    if (look.face) {
        showTexture(cell, look.texture);
        // Tells the cell's remove that the picture no longer shows `cell.texture`.
        cell.dontPool = true;
        moveUnderFigures(cell);
    }
    if (!look.castsShadows) return;
    cell.shadows = std::make_shared<Container>();
    // The shadows of a wall in fog start hidden and transparent with it.
    cell.shadows->visible = cell.image->visible;
    if (!cell.shadows->visible) cell.shadows->alpha = 0;
    for (const Shadow& shadow : look.shadows) {
        std::shared_ptr<Image> picture = world.pictures.getImage(shadow.texture);
        if (!picture) continue;
        picture->name = shadow.texture;
        picture->blendMode = BlendMode::Multiply;
        picture->touchable = false;
        // A wall at (4, 5) with a shadow offset of (0, 1) puts the picture at (128, 192).
        picture->x = 32.0 * (cell.posX + shadow.dx);
        picture->y = 32.0 * (cell.posY + shadow.dy);
        cell.shadows->addChild(picture);
    }
    if (world.state == WorldContext::STATE_DUNGEON && world.tick < 120) cell.shadows->alpha = 0;
    world.layers.tile->addChild(cell.shadows);
}

// "wall/stone2" gives "wall/stone", to which a suffix such as "_end1" is added.
std::string WallShading::stem(const std::string& base) {
    return base.empty() ? base : base.substr(0, base.size() - 1);
}

WallShading::Look WallShading::decide(const std::string& base, const std::string& current,
                                      const Neighbour& at, int dungeonNumber, Random& utils) {
    if (isIceWall(base)) return ice(base, current, at, utils);
    return ordinary(base, at, dungeonNumber, utils);
}

// With floor below, to the right and diagonally between, and no wall at the upper right or lower
// left, the wall gets a face and three shadows: "ceilingBot", "ceilingSide" and "ceilingCorner". A
// wall at the upper right drops the side shadow. Doors do not count as floor here.
WallShading::Look WallShading::ordinary(const std::string& base, const Neighbour& at, int dungeonNumber,
                                        Random& utils) {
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
    if (floorBelow && at(1, 0) == Near::Floor && at(1, 1) == Near::Floor)
        look.shadows.push_back({"ceilingCorner", 1, 1});
    return look;
}

// The rules run in order and the last one that holds wins, so the more specific ones must stay
// below the general ones. Open above and to the left passes through "_top" and "_left" and ends as
// "_left_top". If none holds, the current picture stays and `face` remains false.
WallShading::Look WallShading::ice(const std::string& base, const std::string& current, const Neighbour& at,
                                   Random& utils) {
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
    // Inside an `if` because the argument would otherwise draw a random number even for a closed
    // side.
    if (below) apply(true, "_end" + std::to_string(static_cast<int>(utils.rndInt(0, 1))));
    apply(above, "_top");
    apply(left && !below, "_left");
    apply(right && !below, "_right");
    apply(left && right && !below, "_middle");
    apply((left || (open(-1, -1) && open(-1, 1))) && above && !below, "_left_top");
    apply((right || (open(1, -1) && open(1, 1))) && above && !below, "_right_top");
    apply(left && right && above && !below, "_middle_top");
    // With all four sides closed, an open lower diagonal still gives an edge; if both are open,
    // "_left" wins as the later rule.
    apply(open(1, 1) && !left && !below && !above, "_right");
    apply(open(-1, 1) && !right && !below && !above, "_left");
    // Comes last to override the "_end" and "_top" chosen above.
    apply(above && below, "_single");
    return look;
}
