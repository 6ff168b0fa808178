#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Grid2D.h"
#include "world/TileAnimator.h"
#include "world/TileEntity.h"

struct WorldContext;
class SpriteEntity;
class Image;

// The 40 x 40 grid of 32-pixel cells for the whole run: the tile factory (picture by kind,
// tileset and dungeon, display layer), the index from a position to its cell, the obstacle
// map of the path search and the figures standing on each slot; the per-frame walk over the
// cell pictures (fog reveal, exit fade, title shimmer, culling) is its `animator`'s. Owned by
// Director, attached to the world's context once it exists. Cells are owned by their grid slot; callers keep
// positions, not cells, and look a cell up again when they need it.
class TileEntityManager {
public:
    static constexpr const char* TILE_FLOOR = "floor";
    static constexpr const char* TILE_WALL = "wall";
    static constexpr const char* TILE_DOOR = "door";
    static constexpr const char* TILE_STAIR = "stair";

    int tileWidth = 32;
    int tileHeight = 32;
    int levelWidth = 40;
    int levelHeight = 40;
    Grid2D<std::shared_ptr<TileEntity>> tiles;
    // 1 blocked, 0 passable, addressed by column and row; read in place by the path search.
    Grid2D<int> pathMap;
    std::vector<std::string> lastObstacles;
    bool lastAccept = false;
    int pathMapFills = 0;

    TileEntityManager();
    ~TileEntityManager();

    void attach(WorldContext& world) { context = &world; }
    WorldContext& world() const { return *context; }

    // Lays a cell of a kind ("floor", "wall", a door or stairs name) at (x, y); null outside
    // the grid. The slot must be empty. `row` (a tiles-table row) wins over the floor's sets.
    TileEntity* addTile(const std::string& kind, int x, int y, bool alternative = false,
                        const nlohmann::json* row = nullptr);
    // Replaces the cell at (x, y) by a walkable, named cell that takes touches (hub doors).
    TileEntity* addClickableTile(int x, int y, const std::string& texture, const std::string& id);
    void removeTileAt(int x, int y);
    TileEntity* getTileAt(int x, int y) const;
    // True when no slot of the rectangle holds a cell; slots outside the grid count as empty.
    bool isAreaEmpty(int x, int y, int width, int height) const;
    // Makes pathMap answer for these obstacle kinds and loads it into the path search. The
    // map is refilled only when the kinds or the flag differ from the last fill's, or the grid
    // was cleared since; pathMapFills counts the fills.
    void getPathMap(const std::vector<std::string>& obstacleKinds, bool acceptEmpty = false);
    // The two obstacle sets of the figures' path search, built once.
    static const std::vector<std::string>& wallsOnly();
    static const std::vector<std::string>& wallsAndDoors();
    void hideAll();
    void clear();
    void update() { animator.update(); }
    // The cell's picture was changed from outside (revealed, shown): it is looked at again
    // from the next frame on, until it comes to rest.
    void wake(const TileEntity& cell) { animator.wake(cell); }
    // Whether the cell at (x, y) is among the cells whose pictures still move.
    bool isMoving(int x, int y) const { return animator.isMoving(x, y); }

    // A picture from the image pool; a name the atlas lacks gives an empty picture.
    std::shared_ptr<Image> picture(const std::string& name);
    // The figures standing on a grid slot; the list outlives the cells laid there.
    TileEntity::Figures& figuresAt(int x, int y) { return slotFigures.at(x, y); }
    // Takes a figure out of the list of the slot it stands on.
    void releaseSprite(const SpriteEntity& figure);
    // A figure joined (+1) or left (-1) the list of the slot (x, y); called wherever a slot's
    // list grows or shrinks, so the counts below stay exact.
    void countFigure(int x, int y, int change);
    // Whether a figure stands anywhere in the column / the row: a slot's list is empty
    // when either is not. False outside the grid.
    bool figuresInColumn(int x) const {
        return x >= 0 && x < levelWidth && columnFigures[static_cast<std::size_t>(x)] > 0;
    }
    bool figuresInRow(int y) const {
        return y >= 0 && y < levelHeight && rowFigures[static_cast<std::size_t>(y)] > 0;
    }
    // Forgets the cell of a slot; called by the cell's remove.
    void emptySlot(int x, int y);

private:
    struct Look {
        std::string kind;
        std::string texture;
    };
    Look lookFor(const std::string& kind, bool alternative, const nlohmann::json* row);
    std::string stairsTexture(bool up) const;
    void fillPathMap(const std::vector<std::string>& obstacleKinds, bool acceptEmpty);
    bool takeKeptPathMap(const std::vector<std::string>& obstacleKinds, bool acceptEmpty);
    void keepPathMap();

    WorldContext* context = nullptr;
    Grid2D<TileEntity::Figures> slotFigures;
    std::vector<int> columnFigures;
    std::vector<int> rowFigures;
    bool pathMapStale = true;
    // The last fills for other kinds, each with the grid's version it was filled from; the
    // version counts every cell laid or taken away.
    struct KeptPathMap {
        std::vector<std::string> kinds;
        bool acceptEmpty = false;
        uint64_t gridVersion = 0;
        Grid2D<int> map;
        uint64_t stamp = 0;
    };
    static constexpr std::size_t KEPT_PATH_MAPS = 4;
    std::vector<KeptPathMap> keptPathMaps;
    uint64_t gridVersion = 0;
    // The path search's name for pathMap's contents, taken anew at every fill.
    uint64_t pathMapStamp = 0;
    TileAnimator animator;
};
