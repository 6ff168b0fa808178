#pragma once

class Director;

// A floating text over the world (damage and heal numbers, gold). Lives in Director's messageList and leaves it when its life runs out.
class Message {
public:
    Director* director;
    int life = 0;

    explicit Message(Director* director) : director(director) {}
    virtual ~Message() = default;
    virtual void update() { ++life; }
};
