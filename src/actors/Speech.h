#pragma once

#include <string>

struct WorldContext;

// A speech bubble over a figure or a door. Lives in the world's tooltipList; told to go, it
// fades out and leaves the list.
class Speech {
public:
    static constexpr int REMOVE_FRAMES = 30;

    WorldContext& world;
    int life = 0;
    // The bubble's text in the speech convention ("line*TITLE").
    std::string text;
    bool dueRemove = false;

    explicit Speech(WorldContext& world) : world(world) {}
    virtual ~Speech() = default;
    // Marks the bubble to fade out; it leaves tooltipList once it has lived 30 frames.
    void remove() { dueRemove = true; }
    // Out of tooltipList at once.
    void doRemove();
    virtual void update();
};
