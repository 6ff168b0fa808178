#pragma once

#include <string>
#include <vector>

#include "world/TileCulling.h"

class TileEntity;
class TileEntityManager;

// The per-frame walk over the grid's cell pictures: the fog reveal, the exit fade, the title
// shimmer and the culling of pictures out of view. A frame visits only the cells whose
// pictures still move and the cells that can be in view; a cell at rest is left alone until
// it is woken. Owned by its grid (`TileEntityManager`) for the whole run.
class TileAnimator {
public:
    explicit TileAnimator(TileEntityManager& grid);

    void update();
    // The cell's picture was changed from outside (revealed, shown): it is looked at again
    // from the next frame on, until it comes to rest.
    void wake(const TileEntity& cell);
    // Sets every cell of the grid moving again.
    void wakeAll();
    // Whether the cell at (x, y) is among the cells whose pictures still move.
    bool isMoving(int x, int y) const;

private:
    TileEntityManager& grid;
    // The slots whose pictures still move, each once (slotMoving marks them).
    std::vector<int> moving;
    std::vector<bool> slotMoving;
    // What the last frame saw: the world's state, the exit fade and the cells in view.
    std::string lastState;
    bool lastLeaving = false;
    TileCulling::Span lastView;
    std::vector<char> columnOff;
    std::vector<char> rowOff;
    // The title shimmer by column-by-row product, with the tick it was worked out for.
    std::vector<int> shimmerTicks;
    std::vector<double> shimmerAlphas;

    TileEntity* cellAt(int x, int y) const;
    void moveCells(bool menu, int t, int reach, bool leaving, const TileCulling& view);
    void updateView(bool menu, int t, const TileCulling& view);
    void shimmerView(const TileCulling::Span& visit, int t, const TileCulling& view);
    void shimmer(TileEntity& cell, int t);
    double shimmerAlpha(int x, int y, int t);
    // One step of the cell's reveal or exit fade; false once its picture is at rest.
    bool reveal(TileEntity& cell, int t, int reach, bool leaving);
    void cull(TileEntity& cell, const TileCulling& view);
};
