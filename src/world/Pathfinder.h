#pragma once

class Director;

// The one shared grid path search of the world. Owned by Director.
class Pathfinder {
public:
    Director* director;
    explicit Pathfinder(Director* director) : director(director) {}
};
