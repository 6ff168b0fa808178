#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class Director;
class Speech;
class Actor;

// The scripted dialogue: the current line of the messages table, its speaker's bubble, the
// line's action and the quests it activates. A tap on the screen advances a running chain,
// at most once per 40 frames. Owned by Director.
class DialogueManager {
public:
    static constexpr int COOLDOWN_AMOUNT = 40;
    // How many `next` links a look-ahead along a chain follows at most.
    static constexpr int CHAIN_LIMIT = 64;

    Director* director;
    // The current line; null while none is (a label the table lacks).
    const nlohmann::json* currentData = nullptr;
    // The bubble of the line shown now, if any.
    std::weak_ptr<Speech> currentSpeech;
    bool inProgress = false;
    bool hasNext = false;
    int cooldown = 0;
    int cooldownAmount = COOLDOWN_AMOUNT;

    explicit DialogueManager(Director* director);
    // Shows a line: the given label becomes current (a label the table lacks does nothing),
    // an empty label shows the current line again.
    void show(const std::string& label = "");
    // The tap: advances by one line, closes a closable line, or does nothing.
    void next();
    // A new game: the line "start" becomes current; nothing is shown.
    void reset();
    // Makes the line current without showing it; false when the table lacks it.
    bool select(const std::string& label);
    // Runs one dialogue action; an unknown keyword does nothing.
    void action(const std::string& keyword);
    void update();
    // The label of the current line, "" while none is current.
    std::string currentLabel() const;
    // Whether the running chain, from the current line along its `next` links, runs the action.
    bool chainRuns(const std::string& keyword) const;

    // A text field of a messages row, "" when absent.
    static std::string field(const nlohmann::json& row, const char* key);

private:
    const nlohmann::json* find(const std::string& label) const;
    std::shared_ptr<Actor> speaker(const nlohmann::json& row) const;
    void giveBoxes();
};
