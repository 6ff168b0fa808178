#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// A width x height grid of values addressed by column and row. Reads outside the grid
// yield nothing; writes outside it are ignored. Used for the tile grid, the bag and the
// quick slots.
template <typename T>
class Grid2D {
public:
    Grid2D() = default;
    Grid2D(int width, int height, const T& fill = T{}) { resize(width, height, fill); }

    void resize(int width, int height, const T& fill = T{}) {
        w = width < 0 ? 0 : width;
        h = height < 0 ? 0 : height;
        cells.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
    }

    int width() const { return w; }
    int height() const { return h; }
    bool contains(int column, int row) const { return column >= 0 && row >= 0 && column < w && row < h; }

    // The value at a cell, or nothing outside the grid.
    std::optional<T> get(int column, int row) const {
        if (!contains(column, row)) return std::nullopt;
        return cells[index(column, row)];
    }

    // Direct access for callers that have checked `contains`.
    T& at(int column, int row) { return cells[index(column, row)]; }
    const T& at(int column, int row) const { return cells[index(column, row)]; }

    void set(int column, int row, const T& value) {
        if (contains(column, row)) cells[index(column, row)] = value;
    }

    void fill(const T& value) { cells.assign(cells.size(), value); }

    // Visits every cell row by row, left to right: fn(column, row, value).
    template <typename Fn>
    void forEach(Fn&& fn) {
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column) fn(column, row, cells[index(column, row)]);
    }
    template <typename Fn>
    void forEach(Fn&& fn) const {
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column) fn(column, row, cells[index(column, row)]);
    }

private:
    std::size_t index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(column);
    }

    int w = 0;
    int h = 0;
    std::vector<T> cells;
};
