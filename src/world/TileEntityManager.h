#pragma once

class Director;

// The 40 x 40 grid of cells with its fog. Owned by Director.
class TileEntityManager {
public:
    Director* director;
    int hiddenCount = 0;

    explicit TileEntityManager(Director* director) : director(director) {}
    void update() {}
    // Covers every cell with fog.
    void hideAll() { ++hiddenCount; }
};
