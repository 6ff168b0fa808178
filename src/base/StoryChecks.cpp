/*
 * Gathers faults in the story data as text lines instead of stopping at the first. `run` checks
 * the labels named in code, then the links and text of the message rows, then follows the chain
 * each quest opens, and last the sanctuary chain. The checks append to the shared `problems` list,
 * which `run` clears at the start and returns as a copy. A dangling "next" is reported by the row
 * check, so `checkChain` just stops there.
 */
#include "base/StoryChecks.h"

#include <algorithm>

#include "base/Embed.h"
#include "base/JsonHelper.h"

using nlohmann::json;

namespace {

// How many lines one chain may run before it counts as a loop.
constexpr int CHAIN_LIMIT = 64;

// The events the game sends, and where the player brings each about: anywhere, or only in
// the keep. Events no part of the game sends mark flag quests.
const std::set<std::string> EVENTS_ANYWHERE{
    "start",         "enter",         "sanctuary",      "next",       "nextAds", "hub",
    "ascend",        "lootEquipment", "lootConsumable", "lootGem",    "lootAd",  "lootSpectral",
    "lootSoulbound", "unlockSkill",   "defeatEnemy",    "defeatBoss", "equip",   "inventory",
    "quickSlot",     "use",           "godHandUpgrade", "openAds"};
const std::set<std::string> EVENTS_IN_KEEP{"combine", "editParty", "openParty", "openBeast", "openShop"};
// The events that open a chain in the keep, where the keepers stand (an ascension speaks its
// line again on the return to the keep).
const std::set<std::string> KEEP_EVENTS{"start",     "hub",       "ascend",   "openShop",
                                        "openBeast", "openParty", "editParty"};

// A missing key or a value that is not a text reads as empty, which the checks take to mean
// nothing was given.
std::string text(const json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> split(const std::string& value) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The empty test makes an empty value give no parts rather than one empty part. `start <=
    // value.size()` keeps the part after a last star: "a*" gives "a" and "", and `checkLinks` then
    // reports the empty name.
    while (!value.empty() && start <= value.size()) {
        std::size_t end = value.find('*', start);
        if (end == std::string::npos) end = value.size();
        parts.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

const std::vector<std::string> StoryChecks::ACTIONS{
    "hideAll",      "showHeroes",  "showWorld",     "showArea",       "giveBoxes",
    "showAllAreas", "showDungeon", "showInventory", "showQuickSlot",  "showGodHand",
    "loadEndHero",  "hideParty",   "showParty",     "hideCombinator", "showCombinator"};
const std::vector<std::string> StoryChecks::CODE_LABELS{
    "start",      "loaded",          "intro",        "intro5",      "equipment2",     "opened1",
    "quickSlot2", "quickSlotAdded1", "godHand2",     "godHand3",    "skillUnlocked1", "secondFloor1",
    "sanctuary1", "party8",          "partyOpened1", "combinator1", "combinator6",    "combinator7",
    "rewardAd2",  "heaven2",         "heaven3",      "shop1",       "shop2",          "shopOpened1",
    "beast1",     "ascend1",         "endGame1"};
const std::vector<std::string> StoryChecks::CODE_QUESTS{"start",   "lootEquipment", "lootGem",     "shop",
                                                        "release", "equip",         "enterDungeon"};

StoryChecks::StoryChecks(const Embed& data) : embed(data) {}

// An empty label gives null without a search, so a line with no "next" ends a walk.
const json* StoryChecks::message(const std::string& label) const {
    return label.empty() ? nullptr : embed.messages.findFirst({"label"}, {label});
}

const json* StoryChecks::quest(const std::string& label) const {
    return label.empty() ? nullptr : embed.quests.findFirst({"label"}, {label});
}

std::vector<std::string> StoryChecks::run() {
    problems.clear();
    checkNamed();
    for (const json& row : embed.messages.data) {
        checkLinks(row);
        checkText(row);
    }
    for (const json& row : embed.quests.data) checkChain(row);
    checkSanctuary();
    return problems;
}

void StoryChecks::checkNamed() {
    for (const std::string& label : CODE_LABELS)
        if (!message(label)) problems.push_back("messages: no line \"" + label + "\"");
    for (const std::string& label : CODE_QUESTS)
        if (!quest(label)) problems.push_back("quests: no quest \"" + label + "\"");
    for (const json& row : embed.quests.data) {
        std::string line = text(row, "completeMessage");
        // `checkChain` returns silently when the opening line is missing, so that case is reported
        // here.
        if (!line.empty() && !message(line))
            problems.push_back("quests " + text(row, "label") + ": no line \"" + line + "\"");
    }
}

void StoryChecks::checkLinks(const json& row) {
    std::string label = text(row, "label");
    std::string following = text(row, "next");
    if (!following.empty() && !message(following))
        problems.push_back("messages " + label + ": next names no line \"" + following + "\"");
    for (const std::string& name : split(text(row, "quest")))
        if (!quest(name)) problems.push_back("messages " + label + ": no quest \"" + name + "\"");
    std::string action = text(row, "action");
    if (!action.empty() && std::find(ACTIONS.begin(), ACTIONS.end(), action) == ACTIONS.end())
        problems.push_back("messages " + label + ": no dialogue action \"" + action + "\"");
}

void StoryChecks::checkText(const json& row) {
    std::string line = text(row, "text");
    if (line.empty()) return;
    std::string label = text(row, "label");
    // `star` is also the length of the small part: in "Hi*THERE" it is 2, and 8 - 2 - 1 leaves 5
    // for the big part. The pair test must come first, as that sum has no meaning without a star.
    // Lengths are in bytes, so an accented UTF-8 letter counts as more than one.
    std::size_t star = line.find('*');
    if (star == std::string::npos || line.find('*', star + 1) != std::string::npos)
        return problems.push_back("messages " + label + ": the line is no \"small*BIG\" pair");
    if (star > MAX_SMALL || line.size() - star - 1 > MAX_BIG)
        problems.push_back("messages " + label + ": the line does not fit one bubble");
}

void StoryChecks::checkChain(const json& questRow) {
    std::string start = text(questRow, "completeMessage");
    if (!message(start)) return;
    std::string opener = text(questRow, "completeEvent");
    // The quest's completing event decides where the chain plays, and that place holds for its
    // whole length.
    bool inKeep = KEEP_EVENTS.count(opener) > 0;
    std::vector<std::string> activated;
    const json* row = message(start);
    for (int step = 0; row; ++step) {
        std::string label = text(*row, "label");
        // Steps count from 0, so a chain of 64 lines passes and a 65th is reported. This also
        // stops two lines that name each other from looping forever.
        if (step >= CHAIN_LIMIT) return problems.push_back("messages " + start + ": the chain does not end");
        std::string speaker = text(*row, "actor");
        if (!inKeep && (speaker == "shopKeeper" || speaker == "beastmaster"))
            problems.push_back("messages " + label + ": a keeper speaks outside the keep");
        // Gathered over the whole chain, since the last line may wait on a quest that an earlier
        // line activated.
        for (const std::string& name : split(text(*row, "quest"))) activated.push_back(name);
        std::string following = text(*row, "next");
        if (!following.empty()) {
            row = message(following);
            continue;
        }
        // Reached on the last line alone, as a line with a "next" has moved on above. A missing
        // "canClose" counts as staying open.
        if (row->value("canClose", false)) return;
        // A line left open: one quest of the chain must wait for an event the player causes here.
        bool ends = std::any_of(activated.begin(), activated.end(), [&](const std::string& name) {
            const json* waiting = quest(name);
            if (!waiting) return false;
            std::string event = text(*waiting, "completeEvent");
            // For a wait on "combine", a chain opened by "hub" passes while one opened by
            // "defeatBoss" is reported.
            return EVENTS_ANYWHERE.count(event) > 0 || (inKeep && EVENTS_IN_KEEP.count(event) > 0);
        });
        if (!ends)
            problems.push_back("messages " + label +
                               ": the line stays open and no quest of its chain can end it");
        return;
    }
}

void StoryChecks::checkSanctuary() {
    const json* row = message("sanctuary1");
    // The step limit ends a circular chain, which then falls through to the problem below, as does
    // a missing "sanctuary1". Any line within the limit may carry the action, not just the last.
    for (int step = 0; row && step < CHAIN_LIMIT; ++step) {
        if (text(*row, "action") == "loadEndHero") return;
        row = message(text(*row, "next"));
    }
    problems.push_back("messages sanctuary1: the chain never runs \"loadEndHero\"");
}
