/*
 * Turns internal keys into the words shown on screen. A key without an entry comes back unchanged,
 * so a new one shows raw until it is added here.
 */
#include "base/DisplayNames.h"

#include <array>
#include <cctype>
#include <utility>

std::string DisplayNames::typeToHumanRead(const std::string& type) {
    return type == "head" ? "helmet" : type;
}

std::string DisplayNames::upper(std::string text) {
    // `toupper` is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string DisplayNames::dungeonToHumanRead(const std::string& id) {
    static const std::array<std::pair<const char*, const char*>, 6> names{{{"sandy", "Sandy Caverns"},
                                                                           {"goblin", "Goblin's Hideout"},
                                                                           {"king", "King's Fort"},
                                                                           {"underworld", "Underworld"},
                                                                           {"dead", "City of Dead"},
                                                                           {"hell", "Hell's Gate"}}};
    // `id` is a std::string, so the comparison is by content and not by pointer.
    for (const auto& [key, name] : names)
        if (id == key) return name;
    return id;
}
