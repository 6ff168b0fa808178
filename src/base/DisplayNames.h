#pragma once

#include <string>

// The names the panels show for the game's own keys.
class DisplayNames {
public:
    static std::string typeToHumanRead(const std::string& type);
    // The text in capitals, as the panels show names.
    static std::string upper(std::string text);
    static std::string dungeonToHumanRead(const std::string& id);
};
