/*
 * Holds the roster of captured beasts and the rules around it: level cap, active pets, box
 * purchases and the saved text. Captures are passed on to BeastCapture and the panel to
 * BeastmasterPanel, both of which work on this object. beastList owns the beasts, while activeList
 * holds raw pointers into it in order of activation, so a beast must leave activeList before it is
 * destroyed. appendBeast neither looks for duplicates nor refreshes the scroll range; its callers
 * do both.
 */
#include "player/Beastmaster.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <limits>

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Observer.h"
#include "base/PlayerStats.h"
#include "base/Records.h"
#include "base/Settings.h"
#include "interface/Confirm.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Container.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "platform/runtime/Log.h"
#include "player/BeastCapture.h"
#include "player/BeastItem.h"
#include "player/BeastmasterPanel.h"
#include "player/Gems.h"
#include "player/GodHand.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/GemWallet.h"
#include "services/SaveData.h"

namespace {

// A whole number of at most nine digits that the whole text spells; none otherwise.
bool parseWhole(const std::string& text, int& out) {
    // Nine digits reach at most 999999999, which fits an int, so stoi below cannot overflow.
    if (text.empty() || text.size() > 9) return false;
    // Signs and spaces fail as well. The unsigned char parameter matters because isdigit is
    // undefined for negative values.
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
    out = std::stoi(text);
    return true;
}

// The result has at least one piece: empty text gives one empty string, and "a*b*" gives "a", "b"
// and a final empty string.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pieces;
}

}  // namespace

Beastmaster::Beastmaster(Player* owner)
    : player(owner),
      capturing(std::make_unique<BeastCapture>(*this)),
      panelControls(std::make_unique<BeastmasterPanel>(*this)) {
    Game& game = *player->director->game;
    if (game.layer && game.layer->heroui) game.layer->heroui->addChild(icon);
    if (game.layer && game.layer->iap) game.layer->iap->addChild(holder);
    startingRoster();
}

Beastmaster::~Beastmaster() {
    // The beasts go first, so their cards leave the grid while the panel's containers still exist.
    beastList.clear();
    for (auto* part : {icon.get(), head.get(), bg.get(), shop.get(), scroll.get()})
        part->removeAllEventListeners();
    icon->removeFromParent();
    holder->removeFromParent();
}

// Five times the square of the reset level: 1 gives 5, 2 gives 20, 3 gives 45, and 0 is lifted to
// 1. From reset level 20725 the product exceeds an int, hence the 64-bit arithmetic and the upper
// clamp.
int Beastmaster::levelCap() const {
    long long level = player->resetLevel;
    long long cap = level * level * 5;
    return static_cast<int>(std::clamp(cap, 1LL, static_cast<long long>(std::numeric_limits<int>::max())));
}

void Beastmaster::startingRoster() {
    const JsonHelper& enemies = player->director->game->embed->enemies;
    // The limit counts table rows, not beasts, so rows skipped below are not replaced by later
    // ones.
    std::size_t rows = std::min<std::size_t>(enemies.data.size(), STARTING_ROWS);
    for (std::size_t i = 0; i < rows; ++i) {
        const nlohmann::json& row = enemies.data[i];
        // Rows without a dungeon, or with "NONE", are left out.
        if (!row.is_object() || row.value("dungeon", std::string("NONE")) == "NONE") continue;
        if (!row.contains("uid") || !row["uid"].is_number_integer() ||
            isAlreadyCaptured(row["uid"].get<int>()))
            continue;
        appendBeast(row, 1, false);
    }
    updateRows();
}

void Beastmaster::buyBox() {
    buy(false);
}

void Beastmaster::buyMasterBox() {
    buy(true);
}

void Beastmaster::buy(bool master) {
    Game& game = *player->director->game;
    game.platform.log().line(master ? "beastmaster: buy master box" : "beastmaster: buy box");
    int price = master ? MASTER_BOX_PRICE : MONSTER_BOX_PRICE;
    if (purchasing || player->gems().amount < price) return;
    std::string question = master ? "BUY MASTER BOX for 4000 gems?" : "BUY MONSTER BOX for 100 gems?";
    player->director->ui->confirm->show(question, [this, master, price] {
        // Checked again because a spend may have started between the opening of the dialog and
        // this yes.
        if (purchasing) return;
        purchasing = true;
        player->director->game->apis->wallet().backendSpendGems(price, [this, master](bool ok) {
            // Cleared on failure too; otherwise one refused spend would block later purchases.
            purchasing = false;
            if (ok) bought(master);
        });
    });
}

void Beastmaster::bought(bool master) {
    ItemRecord box = boxRecord(master);
    // If the item table has no such box, nothing is added, but the save below still runs because
    // the gems are already spent.
    if (!box.fields().empty()) {
        box.fields()["soulbound"] = true;
        player->inventory().add(box, false, 1);
    }
    // The spent gems reach the cloud soon, with the box.
    SaveData& save = *player->director->savedata;
    // Must be set before save() is called, which is where it is meant to take effect.
    save.lastCloudSave = SaveData::CLOUD_WRITE_AFTER_SPEND;
    save.save();
    if (box.fields().empty()) return;
    Game& game = *player->director->game;
    if (!game.settings->optedOut)
        game.platform.analytics().event("SHOP", master ? "MASTER BOX" : "MONSTER BOX", "");
}

ItemRecord Beastmaster::boxRecord(bool master) const {
    const nlohmann::json* row =
        player->director->game->embed->items.findFirst({"id"}, {master ? MASTER_BOX : MONSTER_BOX});
    // A clone, so that marking the box soulbound in bought does not alter the shared item table.
    // Without a row the record is empty, and callers test for that.
    return row ? ItemRecord(Records::clone(*row)) : ItemRecord();
}

// The pointer refers to the embedded table, not to a copy, and is null for an unknown uid.
const nlohmann::json* Beastmaster::monsterRow(int uid) const {
    return player->director->game->embed->enemies.findFirst({"uid"}, {uid});
}

void Beastmaster::useMonsterBox(Enemy& monster) {
    capturing->useMonsterBox(monster);
}

void Beastmaster::useMasterBox(Enemy& monster) {
    capturing->useMasterBox(monster);
}

void Beastmaster::cancelBox() {
    capturing->cancelBox();
}

// ---- the panel ----

void Beastmaster::show() {
    panelControls->show();
}

void Beastmaster::hide() {
    panelControls->hide();
}

void Beastmaster::open() {
    panelControls->open();
}

void Beastmaster::close() {
    panelControls->close();
}

void Beastmaster::toggle() {
    panelControls->toggle();
}

// ---- the roster ----

void Beastmaster::appendBeast(const nlohmann::json& row, int level, bool active) {
    // The new index is the list's size before the beast is added, so the first beast gets 0.
    auto beast = std::make_shared<BeastItem>(*this, row, level, static_cast<int>(beastList.size()));
    beastList.push_back(beast);
    // Activation follows the push, so the list already owns the beast when activeList takes its
    // raw pointer.
    if (active) beast->activate();
}

void Beastmaster::addToList(const nlohmann::json& row, int level) {
    if (!row.is_object() || !row.contains("uid") || !row["uid"].is_number_integer()) return;
    // A known uid gains the levels instead of a second entry, which keeps uids unique in the
    // roster.
    if (BeastItem* held = getPetByUID(row["uid"].get<int>())) {
        held->levelUp(level);
        return;
    }
    appendBeast(row, level, false);
    updateRows();
}

bool Beastmaster::isAlreadyCaptured(int uid) const {
    return getPetByUID(uid) != nullptr;
}

BeastItem* Beastmaster::getPetByUID(int uid) const {
    for (const auto& beast : beastList)
        if (beast->uid() == uid) return beast.get();
    return nullptr;
}

void Beastmaster::activated(BeastItem& beast) {
    if (std::find(activeList.begin(), activeList.end(), &beast) == activeList.end())
        activeList.push_back(&beast);
    // The front is the beast active the longest. Its deactivate calls back into deactivated, which
    // takes it off this list, so one call is enough to return to the limit.
    if (activeList.size() > MAX_ACTIVE) activeList.front()->deactivate();
}

void Beastmaster::deactivated(BeastItem& beast) {
    // Does nothing if the beast is not in the list, so removeBeast can call it for inactive beasts
    // too.
    activeList.erase(std::remove(activeList.begin(), activeList.end(), &beast), activeList.end());
}

void Beastmaster::removeBeast(BeastItem& beast) {
    // The raw pointer has to go before the erase below, which can destroy the beast; the reference
    // must not be used after that.
    deactivated(beast);
    auto it = std::find_if(beastList.begin(), beastList.end(),
                           [&](const auto& held) { return held.get() == &beast; });
    if (it != beastList.end()) beastList.erase(it);
    updateRows();
}

std::vector<nlohmann::json> Beastmaster::activeBeasts() const {
    std::vector<nlohmann::json> pets;
    // The pets come out in order of activation, each with its own copy of the levelled record.
    for (const BeastItem* beast : activeList)
        pets.push_back({{"id", beast->data.value("id", std::string())},
                        {"level", beast->level},
                        {"record", beast->data}});
    return pets;
}

std::string Beastmaster::save() const {
    std::string text;
    // A beast with uid 12 at level 5 that is active becomes "12'5'1*". The closing star is part of
    // each record, and load relies on it.
    for (const auto& beast : beastList)
        text += std::to_string(beast->uid()) + "'" + std::to_string(beast->level) + "'" +
                (beast->active ? "1" : "0") + "*";
    return text;
}

void Beastmaster::load(const std::string& text) {
    clear();
    std::vector<std::string> pieces = split(text, '*');
    // Drops what follows the last star: an empty string for complete text, or a record that was
    // cut off. split returns at least one piece, so this is valid for empty text as well.
    pieces.pop_back();
    for (const std::string& piece : pieces) {
        std::vector<std::string> parts = split(piece, '\'');
        int uid = 0, level = 0;
        // A malformed record, or one with a level below 1, is skipped alone; the others still
        // load.
        if (parts.size() != 3 || !parseWhole(parts[0], uid) || !parseWhole(parts[1], level) || level < 1)
            continue;
        const nlohmann::json* row = monsterRow(uid);
        if (!row) continue;
        // A repeated uid adds its levels: "5'3'0*5'4'0*" gives one beast at level 7, or at the cap
        // if that is lower. The active mark of the repeat is ignored.
        if (BeastItem* held = getPetByUID(uid)) {
            held->levelUp(level);
            continue;
        }
        // Activating in saved order means that, with too many active records, the earlier ones are
        // switched off again.
        appendBeast(*row, level, parts[2] == "1");
    }
    updateRows();
}

void Beastmaster::clear() {
    // Emptied before beastList, whose beasts these raw pointers refer to.
    activeList.clear();
    beastList.clear();
    scrollRatio = 0;
    panelControls->resetScroll();
    updateRows();
}

void Beastmaster::resetLevelCap() {
    // Levels do not change, only the text: when the cap goes from 5 to 20, a level 5 beast
    // switches from "LEVEL MAX" to "LEVEL 5".
    for (const auto& beast : beastList) beast->updateLabel();
}

void Beastmaster::updateRows() {
    totalRows = static_cast<int>(std::lround(static_cast<double>(beastList.size()) * 0.25));
    // The max keeps the range of an empty roster at 0 instead of minus one row.
    maxScroll = std::max(0, totalRows - 1) * rowHeight;
}

// ---- per frame ----

void Beastmaster::update() {
    panelControls->update();
    // Cards follow the panel, so a scroll position changed there shows in the same frame.
    for (const auto& beast : beastList) beast->update();
}
