/*
 * Matches game events against the active quests and turns the list into one text and back for
 * saving. An event finds a quest, and a copy of that quest logs, shows its line and then has
 * itself removed by label. The label is the identity throughout: adding refuses one that is
 * already active, so a removal by label has one entry at most to find. Quests read their table row
 * through a pointer at each call and keep no text of their own.
 */
#include "interface/QuestManager.h"

#include <algorithm>

#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "interface/DialogueManager.h"
#include "platform/Platform.h"
#include "platform/runtime/Log.h"
#include "player/Player.h"

namespace {

// A missing key and a value that is not a string both give empty text, so callers test for
// emptiness only.
std::string textField(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> splitLabels(const std::string& text) {
    std::vector<std::string> labels;
    std::size_t start = 0;
    // The test is <= so that text after the last separator still counts: "a*b" gives "a" and "b",
    // "a*" gives "a" and "". The empty labels are dropped later by add.
    while (start <= text.size()) {
        std::size_t end = text.find(QuestManager::SEPARATOR, start);
        if (end == std::string::npos) end = text.size();
        labels.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return labels;
}

}  // namespace

std::string Quest::label() const {
    return textField(*data, "label");
}

std::string Quest::completeEvent() const {
    return textField(*data, "completeEvent");
}

void Quest::complete() {
    // Copies first: showing the line may add quests, which moves this one in the list.
    std::string name = label();
    std::string message = textField(*data, "completeMessage");
    Director& director = *manager->player->director;
    director.game->platform.log().line("QUEST COMPLETED: " + name);
    // The quest is still listed while its line is shown, so an add of the same label from within
    // show would be refused.
    if (!message.empty()) director.dialogueManager->show(message);
    manager->remove(name);
}

QuestManager::QuestManager(Player* owner) : player(owner) {
    add("start");
}

bool QuestManager::isActive(const std::string& label) const {
    return std::any_of(activeList.begin(), activeList.end(),
                       [&label](const Quest& quest) { return quest.label() == label; });
}

void QuestManager::add(const std::string& label) {
    if (label.empty() || isActive(label)) return;
    const nlohmann::json* row = player->director->game->embed->quests.findFirst({"label"}, {label});
    if (!row) return;
    // Appending keeps the list oldest first, the order in which event searches it.
    activeList.emplace_back(this, row);
}

void QuestManager::remove(const std::string& label) {
    auto it = std::find_if(activeList.begin(), activeList.end(),
                           [&label](const Quest& quest) { return quest.label() == label; });
    if (it != activeList.end()) activeList.erase(it);
}

void QuestManager::event(const std::string& type, const EventArgs* args) {
    (void)args;
    // Stops at the first match, so two quests waiting for the same event need two events.
    auto it = std::find_if(activeList.begin(), activeList.end(),
                           [&type](const Quest& quest) { return quest.completeEvent() == type; });
    if (it == activeList.end() || player->isIdle) return;
    // A copy: completing changes the list.
    Quest quest = *it;
    quest.complete();
}

std::string QuestManager::save() const {
    std::string text;
    for (const Quest& quest : activeList) {
        if (!text.empty()) text += SEPARATOR;
        text += quest.label();
    }
    return text;
}

void QuestManager::load(const std::string& text) {
    activeList.clear();
    // Each label goes through add again, so duplicates and labels the quests table lacks are left
    // out of the restored list.
    for (const std::string& label : splitLabels(text.empty() ? "ended" : text)) add(label);
    if (DialogueManager* dialogue = player->director->dialogueManager.get()) dialogue->select("loaded");
}
