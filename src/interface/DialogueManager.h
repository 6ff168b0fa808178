#pragma once

#include <string>

class Director;

// The scripted dialogue: the current line, its speaker and its actions. Owned by Director.
class DialogueManager {
public:
    Director* director;
    bool inProgress = false;
    bool hasNext = false;
    std::string currentLabelText = "start";
    int cooldown = 0;

    explicit DialogueManager(Director* director) : director(director) {}
    // Advances a running dialogue by one line, at most once per 40 frames.
    void next();
    void show(const std::string& label);
    const std::string& currentLabel() const { return currentLabelText; }
    void update();
};
