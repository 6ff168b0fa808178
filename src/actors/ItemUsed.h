#pragma once

struct WorldContext;

// The icon of a used consumable flying to its hero's portrait. Lives in the world's
// itemUsedList.
class ItemUsed {
public:
    WorldContext& world;
    int life = 0;

    explicit ItemUsed(WorldContext& world) : world(world) {}
    virtual ~ItemUsed() = default;
    virtual void update() { ++life; }
};
