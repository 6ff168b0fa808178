#pragma once

#include <string>

class Director;

// A speech bubble over a figure. Lives in Director's tooltipList; told to go, it fades out and leaves the list.
class Speech {
public:
    Director* director;
    int life = 0;
    // The bubble's text in the speech convention ("line*TITLE").
    std::string text;

    explicit Speech(Director* director) : director(director) {}
    virtual ~Speech() = default;
    virtual void update() { ++life; }
};
