#include "world/TileCulling.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Container.h"

namespace {

// The cells whose place lies within [low, high] on one axis, one cell wider on each side
// for a picture that stands off its place while it moves; every cell for a scale of 0 or
// less or a layer position out of range.
void range(double low, double high, double scale, int size, int count, int& first, int& last) {
    if (!(scale > 0) || !std::isfinite(low / scale) || !std::isfinite(high / scale)) {
        first = 0;
        last = count - 1;
        return;
    }
    // Clamped before the conversion: a layer far off the view gives no cell, not an overflow.
    double lowCell = std::clamp(std::floor(low / scale / size) - 1, 0.0, static_cast<double>(count));
    double highCell = std::clamp(std::ceil(high / scale / size) + 1, -1.0, static_cast<double>(count - 1));
    first = static_cast<int>(lowCell);
    last = static_cast<int>(highCell);
}

}  // namespace

TileCulling::Span TileCulling::Span::joined(const Span& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(firstColumn, other.firstColumn), std::max(lastColumn, other.lastColumn),
            std::min(firstRow, other.firstRow), std::max(lastRow, other.lastRow)};
}

TileCulling::TileCulling(const Container& world, double viewWidth, double viewHeight, int cellWidth,
                         int cellHeight)
    : worldX(world.x),
      worldY(world.y),
      scaleX(world.scaleX),
      scaleY(world.scaleY),
      width(viewWidth),
      height(viewHeight),
      tileWidth(cellWidth),
      tileHeight(cellHeight) {}

TileCulling::Span TileCulling::span(int columns, int rows) const {
    Span cells;
    range(-worldX - MARGIN * scaleX, -worldX + width + MARGIN, scaleX, tileWidth, columns, cells.firstColumn,
          cells.lastColumn);
    range(-worldY - MARGIN * scaleY, -worldY + height + MARGIN, scaleY, tileHeight, rows, cells.firstRow,
          cells.lastRow);
    return cells;
}
