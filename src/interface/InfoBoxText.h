#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

class InfoBox;

// What the info panel says about the record it shows: the title line with its level and
// rarity, the description with its soulbound, spectral and charge marks, and the stat pairs
// with their cell values. Owned by its InfoBox and reached through it; it reads the shown
// record and writes the panel's text fields, which the panel lays out.
class InfoBoxText {
public:
    explicit InfoBoxText(InfoBox& box);

    // "3 APPLES": the title for a name and a stack's amount.
    static std::string titleText(const std::string& name, int amount, bool itemView);
    // The description line with its soulbound, spectral and charge marks, upper-cased.
    static std::string descriptionText(const nlohmann::json& record);
    // A stat cell's value: ezNum of a number or of a text that is wholly a number, else the
    // text itself.
    static std::string valueText(const nlohmann::json& value);

    // The title, level and rarity lines of the shown record.
    void fillTitle();
    // The (title, value) pairs of the shown record's stat rows, in order; the actor and skill
    // payloads add their own (estimated DPS, cooldown).
    std::vector<std::pair<std::string, nlohmann::json>> statPairs() const;
    // The colour of the rarity line (white for a rarity the colour table lacks).
    uint32_t rarityColor(const std::string& rarity) const;

private:
    InfoBox& box;
};
