#pragma once

// One room of a generated floor, with its centre cell. Owned by LevelManager's room list.
class Room {
public:
    int centerX = 0;
    int centerY = 0;
    bool opened = false;
    int population = 0;
};
