#pragma once

#include <memory>
#include <string>

class Director;
class Speech;

// The scripted dialogue: the current line, its speaker and its actions. Owned by Director.
class DialogueManager {
public:
    Director* director;
    bool inProgress = false;
    bool hasNext = false;
    std::string currentLabelText = "start";
    int cooldown = 0;
    // The bubble of the line shown now, if any.
    std::weak_ptr<Speech> currentSpeech;

    explicit DialogueManager(Director* director) : director(director) {}
    // Advances a running dialogue by one line, at most once per 40 frames.
    void next();
    void show(const std::string& label);
    const std::string& currentLabel() const { return currentLabelText; }
    void update();
    // Ends any dialogue at once (a new game).
    void reset() {
        inProgress = false;
        hasNext = false;
    }
};
