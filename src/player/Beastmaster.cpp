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
#include "player/Gems.h"
#include "player/GodHand.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/SaveData.h"

namespace {

// A whole number of at most nine digits that the whole text spells; none otherwise.
bool parseWhole(const std::string& text, int& out) {
    if (text.empty() || text.size() > 9) return false;
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
    out = std::stoi(text);
    return true;
}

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

Beastmaster::Beastmaster(Player* owner) : player(owner), capturing(std::make_unique<BeastCapture>(*this)) {
    Game& game = *player->director->game;
    buildPanel(game);
    if (game.layer && game.layer->heroui) game.layer->heroui->addChild(icon);
    if (game.layer && game.layer->iap) game.layer->iap->addChild(holder);
    startingRoster();
}

void Beastmaster::buildPanel(Game& game) {
    icon = game.imagePool->picture("beastBtn");
    icon->visible = false;
    icon->touchable = false;
    icon->onTouch([this](TouchEvent& event) {
        if (event.phase != TOUCH_BEGAN) return;
        event.stopPropagation();
        player->director->game->soundManager->sfx("button");
        toggle();
    });
    holder = std::make_shared<Container>();
    holder->x = PANEL_X;
    holder->y = PANEL_TOP;
    holder->alpha = 0;
    holder->visible = false;
    holder->touchable = false;
    head = game.imagePool->picture("beastmaster/head");
    head->y = -HEAD_HEIGHT;
    head->onTouch([this](TouchEvent& event) {
        if (event.phase != TOUCH_BEGAN) return;
        event.stopPropagation();
        player->director->game->soundManager->sfx("button");
        close();
    });
    bg = game.imagePool->picture("beastmaster/bg");
    bg->onTouch([](TouchEvent& event) {
        if (event.phase == TOUCH_BEGAN) event.stopPropagation();
    });
    shop = game.imagePool->picture("beastmaster/shop");
    shop->y = MASTER_BOX_BELOW;
    shop->scaleX = shop->scaleY = 2;
    shop->onTouch([this](TouchEvent& event) { shopTouch(event); });
    grid = std::make_shared<Container>();
    buildScrollBar(game);
    for (const auto& part :
         {std::static_pointer_cast<DisplayObject>(bg), std::static_pointer_cast<DisplayObject>(grid),
          std::static_pointer_cast<DisplayObject>(shop), std::static_pointer_cast<DisplayObject>(head),
          std::static_pointer_cast<DisplayObject>(bgScroll), std::static_pointer_cast<DisplayObject>(scroll)})
        holder->addChild(part);
    addLabels();
}

void Beastmaster::buildScrollBar(Game& game) {
    bgScroll = game.imagePool->picture("beastmaster/bgScroll");
    bgScroll->x = SCROLL_X;
    bgScroll->touchable = false;
    scroll = game.imagePool->picture("beastmaster/scroll");
    scroll->x = SCROLL_X;
    scroll->onTouch([this](TouchEvent& event) { scrollTouch(event); });
    scroll->addEventListener(EVENT_MOUSE_WHEEL, [this](Event& event) {
        if (!opened || !bgScroll->visible) return;
        const double* delta = std::any_cast<double>(&event.data);
        if (delta) knobTarget = std::clamp(knobTarget + *delta, 0.0, knobRange());
    });
}

// The labels of the header and of the two shop buttons.
void Beastmaster::addLabels() {
    const struct {
        double y;
        const char* text;
    } labels[] = {{-HEAD_HEIGHT + 10, "BEAST KEEPER"},
                  {MASTER_BOX_BELOW + 20, "MASTER BOX: 4000 GEMS"},
                  {MONSTER_BOX_BELOW + 20, "MONSTER BOX: 100 GEMS"}};
    for (const auto& label : labels) {
        auto field = std::make_shared<TextField>(WIDTH - 64, 20, label.text, "16bfZX", 16, 0xFFFFFF);
        field->hAlign = HAlign::Left;
        field->x = 56;
        field->y = label.y;
        field->touchable = false;
        holder->addChild(field);
    }
}

Beastmaster::~Beastmaster() {
    beastList.clear();
    for (auto* part : {icon.get(), head.get(), bg.get(), shop.get(), scroll.get()})
        part->removeAllEventListeners();
    icon->removeFromParent();
    holder->removeFromParent();
}

int Beastmaster::levelCap() const {
    long long level = player->resetLevel;
    long long cap = level * level * 5;
    return static_cast<int>(std::clamp(cap, 1LL, static_cast<long long>(std::numeric_limits<int>::max())));
}

void Beastmaster::startingRoster() {
    const JsonHelper& enemies = player->director->game->embed->enemies;
    std::size_t rows = std::min<std::size_t>(enemies.data.size(), STARTING_ROWS);
    for (std::size_t i = 0; i < rows; ++i) {
        const nlohmann::json& row = enemies.data[i];
        if (!row.is_object() || row.value("dungeon", std::string("NONE")) == "NONE") continue;
        if (!row.contains("uid") || !row["uid"].is_number_integer() ||
            isAlreadyCaptured(row["uid"].get<int>()))
            continue;
        appendBeast(row, 1, false);
    }
    updateRows();
}

// ---- panel ----

void Beastmaster::show() {
    hidden = false;
    icon->visible = true;
    icon->touchable = true;
    holder->visible = true;
}

void Beastmaster::hide() {
    hidden = true;
    close();
    icon->visible = false;
    icon->touchable = false;
    holder->visible = false;
}

void Beastmaster::open() {
    player->closeAllUI();
    opened = true;
    holder->touchable = true;
    player->director->observer->event(Observer::EVENT_OPEN_BEAST);
}

void Beastmaster::close() {
    opened = false;
    dragged = false;
    holder->touchable = false;
}

void Beastmaster::toggle() {
    opened ? close() : open();
}

// ---- the shop ----

void Beastmaster::shopTouch(TouchEvent& event) {
    if (event.phase != TOUCH_BEGAN) return;
    event.stopPropagation();
    Point at = event.getLocation(holder.get());
    if (at.y > MONSTER_BOX_BELOW)
        buyBox();
    else if (at.y >= MASTER_BOX_BELOW)
        buyMasterBox();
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
    if (purchasing || player->gems->amount < price) return;
    std::string question = master ? "BUY MASTER BOX for 4000 gems?" : "BUY MONSTER BOX for 100 gems?";
    player->director->ui->confirm->show(question, [this, master, price] {
        if (purchasing) return;
        purchasing = true;
        player->director->game->apis->backendSpendGems(price, [this, master](bool ok) {
            purchasing = false;
            if (ok) bought(master);
        });
    });
}

void Beastmaster::bought(bool master) {
    ItemRecord box = boxRecord(master);
    if (!box.fields().empty()) {
        box.fields()["soulbound"] = true;
        player->inventory->add(box, false, 1);
    }
    // The spent gems reach the cloud soon, with the box.
    SaveData& save = *player->director->savedata;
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
    return row ? ItemRecord(Records::clone(*row)) : ItemRecord();
}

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

// ---- the roster ----

void Beastmaster::appendBeast(const nlohmann::json& row, int level, bool active) {
    auto beast = std::make_shared<BeastItem>(*this, row, level, static_cast<int>(beastList.size()));
    beastList.push_back(beast);
    if (active) beast->activate();
}

void Beastmaster::addToList(const nlohmann::json& row, int level) {
    if (!row.is_object() || !row.contains("uid") || !row["uid"].is_number_integer()) return;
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
    if (activeList.size() > MAX_ACTIVE) activeList.front()->deactivate();
}

void Beastmaster::deactivated(BeastItem& beast) {
    activeList.erase(std::remove(activeList.begin(), activeList.end(), &beast), activeList.end());
}

void Beastmaster::removeBeast(BeastItem& beast) {
    deactivated(beast);
    auto it = std::find_if(beastList.begin(), beastList.end(),
                           [&](const auto& held) { return held.get() == &beast; });
    if (it != beastList.end()) beastList.erase(it);
    updateRows();
}

std::vector<nlohmann::json> Beastmaster::activeBeasts() const {
    std::vector<nlohmann::json> pets;
    for (const BeastItem* beast : activeList)
        pets.push_back({{"id", beast->data.value("id", std::string())},
                        {"level", beast->level},
                        {"record", beast->data}});
    return pets;
}

std::string Beastmaster::save() const {
    std::string text;
    for (const auto& beast : beastList)
        text += std::to_string(beast->uid()) + "'" + std::to_string(beast->level) + "'" +
                (beast->active ? "1" : "0") + "*";
    return text;
}

void Beastmaster::load(const std::string& text) {
    clear();
    std::vector<std::string> pieces = split(text, '*');
    pieces.pop_back();
    for (const std::string& piece : pieces) {
        std::vector<std::string> parts = split(piece, '\'');
        int uid = 0, level = 0;
        if (parts.size() != 3 || !parseWhole(parts[0], uid) || !parseWhole(parts[1], level) || level < 1)
            continue;
        const nlohmann::json* row = monsterRow(uid);
        if (!row) continue;
        if (BeastItem* held = getPetByUID(uid)) {
            held->levelUp(level);
            continue;
        }
        appendBeast(*row, level, parts[2] == "1");
    }
    updateRows();
}

void Beastmaster::clear() {
    activeList.clear();
    beastList.clear();
    scrollRatio = 0;
    knobTarget = 0;
    updateRows();
}

void Beastmaster::resetLevelCap() {
    for (const auto& beast : beastList) beast->updateLabel();
}

void Beastmaster::updateRows() {
    totalRows = static_cast<int>(std::lround(static_cast<double>(beastList.size()) * 0.25));
    maxScroll = std::max(0, totalRows - 1) * rowHeight;
}

// ---- per frame ----

double Beastmaster::knobRange() const {
    return GRID_HEIGHT - KNOB_HEIGHT;
}

void Beastmaster::scrollTouch(TouchEvent& event) {
    if (event.phase == TOUCH_BEGAN) {
        event.stopPropagation();
        dragged = true;
    } else if (event.phase == TOUCH_ENDED) {
        dragged = false;
    }
    if (!dragged) return;
    Point at = event.getLocation(holder.get());
    knobTarget = std::clamp(at.y - KNOB_HEIGHT / 2, 0.0, knobRange());
}

void Beastmaster::updateScroll() {
    bool scrolls = beastList.size() > SCROLL_AFTER;
    bgScroll->visible = scroll->visible = scrolls;
    scroll->touchable = scrolls;
    if (!scrolls) knobTarget = 0;
    scroll->y += (knobTarget - scroll->y) * 0.45;
    if (std::abs(knobTarget - scroll->y) < 0.01) scroll->y = knobTarget;
    scrollRatio = scrolls ? std::clamp(scroll->y / knobRange(), 0.0, 1.0) : 0;
}

void Beastmaster::update() {
    Director& director = *player->director;
    // Beside the bag's icon at the bottom right.
    icon->x = director.game->screen->width - ICON_RIGHT;
    icon->y = director.game->screen->height - ICON_BOTTOM;
    bool paused = director.state == Director::STATE_PAUSE;
    if (paused && !hidden) hide();
    if (opened && !paused) {
        holder->alpha += (1 - holder->alpha) * 0.2;
    } else {
        holder->alpha += (0 - holder->alpha) * 0.2;
    }
    holder->visible = !hidden && (opened || holder->alpha >= 0.05);
    updateScroll();
    for (const auto& beast : beastList) beast->update();
}
