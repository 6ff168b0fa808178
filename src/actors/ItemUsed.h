#pragma once

class Director;

// The icon of a used consumable flying to its hero's portrait. Lives in Director's itemUsedList.
class ItemUsed {
public:
    Director* director;
    int life = 0;

    explicit ItemUsed(Director* director) : director(director) {}
    virtual ~ItemUsed() = default;
    virtual void update() { ++life; }
};
