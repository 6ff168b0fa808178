#pragma once

#include <string>

class Director;

// A speech bubble over a figure. Lives in Director's tooltipList; told to go, it fades out and leaves the
// list.
class Speech {
public:
    static constexpr int REMOVE_FRAMES = 30;

    Director* director;
    int life = 0;
    // The bubble's text in the speech convention ("line*TITLE").
    std::string text;
    bool dueRemove = false;

    explicit Speech(Director* director) : director(director) {}
    virtual ~Speech() = default;
    // Marks the bubble to fade out; it leaves tooltipList once it has lived 30 frames.
    void remove() { dueRemove = true; }
    // Out of tooltipList at once.
    void doRemove();
    virtual void update();
};
