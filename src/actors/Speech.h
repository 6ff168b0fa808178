#pragma once

class Director;

// A speech bubble over a figure. Lives in Director's tooltipList; told to go, it fades out and leaves the list.
class Speech {
public:
    Director* director;
    int life = 0;

    explicit Speech(Director* director) : director(director) {}
    virtual ~Speech() = default;
    virtual void update() { ++life; }
};
