/*
 * Runs dialogue as a chain of rows in the message table, linked by their `next` labels.
 * `currentData` points at the current row; `show` plays it by replacing the speech bubble, running
 * its action and adding its quests. `next` moves along the chain or closes it, held back by a
 * cooldown that `update` counts down. Rows are read through `field`, so an absent text, action or
 * quest is simply skipped.
 */
#include "interface/DialogueManager.h"

#include "actors/Actor.h"
#include "actors/Hero.h"
#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/SoundManager.h"
#include "base/Embed.h"
#include "base/ItemRecord.h"
#include "interface/QuestManager.h"
#include "player/Combinator.h"
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/APIs.h"
#include "services/PartyExchange.h"
#include "world/Hub.h"
#include "world/LevelManager.h"

DialogueManager::DialogueManager(Director* owner) : director(owner) {
    currentData = find("start");
}

// A missing key and a value that is not a string both give an empty string, which callers take as
// "not set".
std::string DialogueManager::field(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns a pointer to the table's own row, or null for an empty or unknown label. `currentData`
// keeps such a pointer, so the table must outlive it and not move its rows.
const nlohmann::json* DialogueManager::find(const std::string& label) const {
    if (label.empty()) return nullptr;
    return director->game->embed->messages.findFirst({"label"}, {label});
}

std::string DialogueManager::currentLabel() const {
    return currentData ? field(*currentData, "label") : std::string();
}

// An unknown label leaves the current row untouched, so a failed jump does not lose the place in
// the dialogue.
bool DialogueManager::select(const std::string& label) {
    const nlohmann::json* row = find(label);
    if (!row) return false;
    currentData = row;
    return true;
}

void DialogueManager::reset() {
    select("start");
}

// The two hub characters come from weak pointers and may be null. Any other name is looked up in
// the roster; with no usable hero, the fastest one speaks instead. On null, `show` skips the
// bubble but still runs the action and quests.
std::shared_ptr<Actor> DialogueManager::speaker(const nlohmann::json& row) const {
    std::string actor = field(row, "actor");
    if (actor == "beastmaster") return director->levelManager->hub->beastmaster.lock();
    if (actor == "shopKeeper") return director->levelManager->hub->shopKeeper.lock();
    Player& player = *director->player;
    Hero* hero = actor.empty() ? nullptr : player.roster().getHero(actor);
    // A living hero who is not active counts as away only in the dungeon; elsewhere he may still
    // speak.
    bool away = hero && !hero->active && director->state == Director::STATE_DUNGEON;
    if (!hero || hero->dead || away) hero = player.roster().fastestHero();
    if (!hero) return nullptr;
    return std::static_pointer_cast<Actor>(hero->shared_from_this());
}

// An empty label plays the row already selected, which is how `next` uses it. An unknown one
// returns before anything changes, leaving the old bubble up.
void DialogueManager::show(const std::string& label) {
    if (!label.empty() && !select(label)) return;
    if (!currentData) return;
    // Bound to the row itself, so the quests and `next` below still come from this row even if the
    // action selects another.
    const nlohmann::json& row = *currentData;
    cooldown = cooldownAmount;
    inProgress = true;
    if (std::shared_ptr<Speech> previous = currentSpeech.lock()) previous->remove();
    currentSpeech.reset();
    std::string text = field(row, "text");
    if (!text.empty()) {
        if (std::shared_ptr<Actor> actor = speaker(row)) currentSpeech = actor->say(text, false);
    }
    std::string keyword = field(row, "action");
    if (!keyword.empty()) action(keyword);
    std::string quests = field(row, "quest");
    std::size_t start = 0;
    // Splits the list at each separator. In a text of 5 characters with one at index 2, the pieces
    // are 0-1 and 3-4; `start` then becomes 6, past the size, and the loop ends.
    while (!quests.empty() && start <= quests.size()) {
        std::size_t end = quests.find(QuestManager::SEPARATOR, start);
        if (end == std::string::npos) end = quests.size();
        director->player->quests().add(quests.substr(start, end - start));
        start = end + 1;
    }
    hasNext = !field(row, "next").empty();
    // Asked for by name, these rows still speak and act, but do not count as a running dialogue.
    if (label == "loaded" || label == "start" || label == "shopOpened1") inProgress = hasNext = false;
}

void DialogueManager::next() {
    if (cooldown > 0) return;
    // Restarted before the checks below, so a press that leads nowhere also uses up the wait.
    cooldown = cooldownAmount;
    if (!currentData || director->state == Director::STATE_MENU) return;
    std::string following = field(*currentData, "next");
    if (!following.empty()) {
        // Checked before the sound and the switch, so a broken link leaves the line as it is.
        if (!find(following)) return;
        director->game->soundManager->sfx("button");
        select(following);
        show();
    } else if (currentData->value("canClose", false)) {
        inProgress = false;
        if (std::shared_ptr<Speech> bubble = currentSpeech.lock()) bubble->remove();
    }
}

void DialogueManager::update() {
    if (cooldown > 0) --cooldown;
}

// Tells whether the keyword is the action of the current row or of one that follows it. The step
// limit ends the walk if the `next` labels form a loop; an empty or unknown label ends it through
// the null from `find`.
bool DialogueManager::chainRuns(const std::string& keyword) const {
    const nlohmann::json* row = currentData;
    for (int step = 0; row && step < CHAIN_LIMIT; ++step) {
        if (field(*row, "action") == keyword) return true;
        row = find(field(*row, "next"));
    }
    return false;
}

void DialogueManager::giveBoxes() {
    Embed& embed = *director->game->embed;
    Inventory& bag = director->player->inventory();
    // One `usable_master` and four `usable_box`; an id the item table lacks is skipped and the
    // other is still given.
    const std::pair<const char*, int> boxes[] = {{"usable_master", 1}, {"usable_box", 4}};
    for (const auto& [id, amount] : boxes) {
        const nlohmann::json* row = embed.items.findFirst({"id"}, {id});
        if (!row) continue;
        ItemRecord record(*row);
        record.fields()["soulbound"] = true;
        bag.add(record, false, amount);
    }
}

// Maps the keyword of a row to one call on the director, the player's panels or the services. An
// unknown keyword falls through and does nothing, so a new one in the message table needs its own
// branch here.
void DialogueManager::action(const std::string& keyword) {
    Director& d = *director;
    Player& player = *d.player;
    if (keyword == "hideAll") {
        d.hideAll();
    } else if (keyword == "showHeroes") {
        d.showHeroes();
    } else if (keyword == "showWorld") {
        d.showWorld();
    } else if (keyword == "showArea") {
        d.showArea();
    } else if (keyword == "giveBoxes") {
        giveBoxes();
        d.levelManager->showBaseTooltips();
    } else if (keyword == "showAllAreas") {
        d.levelManager->showBaseTooltips();
    } else if (keyword == "showDungeon") {
        d.showDungeon();
    } else if (keyword == "showInventory") {
        d.showInventory();
    } else if (keyword == "showQuickSlot") {
        d.showQuickSlot();
    } else if (keyword == "showGodHand") {
        d.showGodHand();
    } else if (keyword == "loadEndHero") {
        d.game->apis->exchange().backendLoadEndHero();
    } else if (keyword == "hideParty") {
        player.party().hide();
    } else if (keyword == "showParty") {
        player.party().show();
    } else if (keyword == "hideCombinator") {
        player.combinator().hide();
    } else if (keyword == "showCombinator") {
        player.combinator().show();
    }
}
