#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

class Embed;

// The promises the story script makes to the code that runs it: every line and quest the
// code names is there, every link leads to a line or quest that exists, every action is one
// the dialogue knows, the Sanctuary's chain fetches its opponent, every chain ends on a line
// a tap closes or on a wait the player can end where the line shows, keepers speak only in
// the keep and every line fits one bubble. Run by the data validator; holds no state beyond
// one run.
class StoryChecks {
public:
    // The dialogue actions.
    static const std::vector<std::string> ACTIONS;
    // The lines the code looks for by label.
    static const std::vector<std::string> CODE_LABELS;
    // The quests the code reads or the script relies on.
    static const std::vector<std::string> CODE_QUESTS;
    // The longest small and big part of a line that one bubble holds.
    static constexpr std::size_t MAX_SMALL = 40;
    static constexpr std::size_t MAX_BIG = 24;

    explicit StoryChecks(const Embed& embed);

    // Every problem found, one line each; empty when the script keeps its promises.
    std::vector<std::string> run();

private:
    void checkNamed();
    void checkLinks(const nlohmann::json& row);
    void checkText(const nlohmann::json& row);
    void checkChain(const nlohmann::json& quest);
    void checkSanctuary();
    const nlohmann::json* message(const std::string& label) const;
    const nlohmann::json* quest(const std::string& label) const;

    const Embed& embed;
    std::vector<std::string> problems;
};
