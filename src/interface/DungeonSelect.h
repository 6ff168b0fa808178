#pragma once

class Director;

// The hub's dungeon selection panel behind the dungeon door. Built once by UI and kept for
// the run.
class DungeonSelect {
public:
    Director* director;
    bool opened = false;

    explicit DungeonSelect(Director* director) : director(director) {}
    void open() { opened = true; }
    void close() { opened = false; }
    void update() {}
};
