/*
 * Runs the hub's doors, keepers and statues. lay puts them on the map, update paces the keepers on
 * the frame clock, and taps lead to hub panels or door actions. Door bubbles are more than
 * decoration: showBaseTooltips attaches them after a delay, and doorTouch ignores a door that has
 * none. The figures are held weakly, so they are locked before use.
 */
#include "world/Hub.h"

#include <algorithm>

#include "actors/Actor.h"
#include "actors/Speech.h"
#include "base/DelayClock.h"
#include "base/Embed.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchEvent.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldAreas.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"
#include "world/WorldParty.h"

void Hub::lay() {
    TileEntityManager& tiles = world().tiles;
    // Both doors share doorTouch, which tells them apart by the name of their image. The handler
    // captures this, so the hub must outlive the doors.
    for (auto [row, id] : {std::pair{11, "kingdom"}, std::pair{20, "end"}})
        if (TileEntity* door = tiles.addClickableTile(14, row, "doorBigLeft", id))
            door->doorAction = [this](TileEntity& cell) { doorTouch(cell); };
    placeFigures();
}

// placeFigures assigns only the figures it makes, so a pointer left from an earlier hub would stay
// in place without this reset.
void Hub::clear() {
    shopKeeper.reset();
    beastmaster.reset();
    weeklyEvent.reset();
    arenaShowdown.reset();
}

bool Hub::update(int& tick) {
    std::shared_ptr<Actor> shop = shopKeeper.lock();
    // Returning before the tick is counted also means the beast keeper does not pace without a
    // shop keeper.
    if (!shop) return false;
    // An open keeper panel holds the hub's clock: neither keeper moves or speaks.
    if (world().hubPanels.keeperPanelOpen()) return true;
    ++tick;
    paceKeeper(*shop, tick, SHOP_PERIOD, 1, "ShopMsg", WorldHubPanels::HubPanel::Shop);
    if (std::shared_ptr<Actor> beast = beastmaster.lock())
        paceKeeper(*beast, tick, BEAST_PERIOD, -1, "BeastMsg", WorldHubPanels::HubPanel::Beastmaster);
    return true;
}

void Hub::paceKeeper(Actor& keeper, int tick, int period, int outward, const char* lines,
                     WorldHubPanels::HubPanel panel) {
    // The return is timed back from the next period, not forward from the last step. The shop
    // keeper steps out at tick 300, back at 450 and out again at 600; the beast keeper, with
    // period 330, steps out at 330, back at 510 and out again at 660.
    if (tick % period == 0) {
        keeper.moveTo(keeper.posX + outward, keeper.posY);
        keeperSays(keeper, lines, panel);
    } else if ((tick + KEEPER_RETURN) % period == 0) {
        keeper.moveTo(keeper.posX - outward, keeper.posY);
    }
}

void Hub::keeperSays(Actor& keeper, const char* lines, WorldHubPanels::HubPanel panel) {
    WorldContext& w = world();
    auto list = w.data.json.find(lines);
    if (list == w.data.json.end() || !list->is_array() || list->empty()) return;
    const nlohmann::json& line = (*list)[w.random.rndIndex(list->size())];
    // The line is picked and the chance rolled before the dialogue test, so both random draws are
    // used up even when a running dialogue keeps the keeper silent. A roll of 0.4 or more also
    // means silence.
    if (w.random.random() >= KEEPER_TALK_CHANCE || w.hud.dialogueRunning() || !line.is_string()) return;
    auto bubble = Speech::make(w, line.get<std::string>(), keeper.self(), false, true);
    bubble->onTouch = [&w, panel](TouchEvent& event) {
        if (event.phase != TOUCH_BEGAN) return;
        w.hubPanels.openHubPanel(panel);
        event.stopPropagation();
    };
    // The timer holds the bubble weakly, so it neither keeps it alive nor touches one that is
    // already gone.
    std::weak_ptr<Speech> weak = bubble;
    w.delays.delayedCall(Actor::SAY_DELAY, [weak] {
        if (auto held = weak.lock()) held->remove();
    });
}

// Guests see no figures. At ascension 1 both keepers and the arena statue can stand here, and the
// weekly event statue joins at 2. An active lootGem quest hides both keepers, while an active shop
// quest hides only the beast keeper.
void Hub::placeFigures() {
    WorldParty& player = world().party;
    int level = player.ascension();
    bool guest = player.isGuest();
    bool lootGem = player.questActive("lootGem");
    if (!guest && level >= 1 && !lootGem)
        shopKeeper = hubFigure("enemies/heaven/orvello", 12, 17, &Hub::shopTouch);
    if (!guest && level >= 1 && !lootGem && !player.questActive("shop"))
        beastmaster = hubFigure("enemies/heaven/beastmaster", 17, 17, &Hub::beastTouch);
    if (!guest && level >= 2) weeklyEvent = hubFigure("hero_statue", 18, 13, &Hub::weeklyEventTouch);
    if (!guest && level >= 1) arenaShowdown = hubFigure("imp_statue", 11, 13, &Hub::arenaShowdownTouch);
}

std::shared_ptr<Actor> Hub::hubFigure(const std::string& texture, int column, int row,
                                      void (Hub::*handler)(TouchEvent&)) {
    auto figure = world().figures.make<Actor>(texture, column, row);
    // Touch listeners already on the image are dropped first, so the hub's handler is the one that
    // answers a tap.
    figure->bodyImage->removeEventListeners(EVENT_TOUCH);
    figure->bodyImage->onTouch([this, handler](TouchEvent& touch) { (this->*handler)(touch); });
    return figure;
}

namespace {
// Opens a hub panel on touch-down and keeps the touch from the root.
void openOnTouch(TouchEvent& event, WorldHubPanels& panels, WorldHubPanels::HubPanel panel) {
    if (event.phase != TOUCH_BEGAN) return;
    panels.openHubPanel(panel);
    event.stopPropagation();
}
}  // namespace

void Hub::shopTouch(TouchEvent& event) {
    openOnTouch(event, world().hubPanels, WorldHubPanels::HubPanel::Shop);
}
void Hub::beastTouch(TouchEvent& event) {
    openOnTouch(event, world().hubPanels, WorldHubPanels::HubPanel::Beastmaster);
}
void Hub::weeklyEventTouch(TouchEvent& event) {
    openOnTouch(event, world().hubPanels, WorldHubPanels::HubPanel::WeeklyEvent);
}
void Hub::arenaShowdownTouch(TouchEvent& event) {
    openOnTouch(event, world().hubPanels, WorldHubPanels::HubPanel::Arena);
}

bool Hub::baseTooltipsAllowed() const {
    const WorldHud& hud = world().hud;
    // The lines that speak in the keep themselves, and a new game before its opening.
    static const char* const GUIDED[] = {"beast1", "shop1", "start", "ascend1", "combinator1", "endGame1"};
    std::string label = hud.dialogueLabel();
    for (const char* guided : GUIDED)
        if (label == guided) return false;
    return !world().party.questActive("start");
}

bool Hub::sanctuaryOpen() const {
    const WorldParty& player = world().party;
    // Two bosses are asked for per ascension step, up to six: level 0 needs bosses 0 and 1, level
    // 1 needs the first four, and level 2 or higher needs all six.
    int required = std::min((player.ascension() + 1) * 2, 6);
    for (int i = 0; i < required; ++i)
        if (!player.bossCleared(i)) return false;
    return true;
}

void Hub::showBaseTooltips() {
    if (world().state != WorldContext::STATE_HUB) return;
    // The answer is taken once, now; the delayed bubbles do not ask again when they appear.
    bool allowed = baseTooltipsAllowed();
    if (allowed) world().delays.delayedCall(0.75, [this] { attachDoorBubble(14, 11, "Enter...*DUNGEONS"); });
    bool open = sanctuaryOpen();
    std::string text = open ? "Enter...*Sanctuary" : "Defeat all bosses first*LOCKED";
    // The lock is set at once and does not depend on whether bubbles are allowed, so a closed
    // Sanctuary stays shut during guided dialogue too.
    if (!open)
        if (TileEntity* door = world().tiles.getTileAt(14, 20)) door->locked = true;
    if (allowed) world().delays.delayedCall(1.25, [this, text] { attachDoorBubble(14, 20, text); });
}

void Hub::attachDoorBubble(int column, int row, const std::string& text) {
    TileEntity* cell = world().tiles.getTileAt(column, row);
    // This runs after a delay, when the cell may no longer be there. The second test keeps
    // repeated calls from stacking bubbles on one door.
    if (!cell || cell->hasLinkedSpeech()) return;
    Speech::make(world(), text, world().tiles.tiles.at(column, row));
}

bool Hub::isHubArea(const std::string& id) const {
    const nlohmann::json& json = world().data.json;
    auto areas = json.find("HubAreas");
    // A missing or malformed list means that no id is a hub area.
    if (areas == json.end() || !areas->is_array()) return false;
    return std::find(areas->begin(), areas->end(), id) != areas->end();
}

void Hub::doorTouch(TileEntity& door) {
    // A door reacts only once its bubble is attached, so taps during the opening delay do nothing.
    if (!door.image || door.image->name.empty() || door.locked || !door.hasLinkedSpeech()) return;
    WorldHud& hud = world().hud;
    // A waiting dialogue blocks the doors, except the one labelled "loaded".
    if (hud.dialogueWaiting() && hud.dialogueLabel() != "loaded") return;
    const std::string id = door.image->name;
    // The data list is asked first, so "end" leads to the ascension question only while HubAreas
    // does not hold it.
    if (isHubArea(id)) {
        hud.endDialogue();
        // The panel is opened from the callback handed to the walk, not directly by the tap.
        world().hubPanels.walkInHub(door.posX, door.posY, [this] { world().hud.openDungeonPanel(); });
    } else if (id == "end") {
        askAscend();
    }
}

void Hub::askAscend() {
    world().hud.ask("Are you sure? Entering Sanctuary will make you ASCEND", [this] {
        // The second question is worded inside the first one's callback, so it reflects the party
        // at that moment and not at the tap on the door.
        std::string second =
            world().party.keepsItemsOnAscension()
                ? "You will keep all items in this ascension and unlock new features. Continue?"
                : "You will lose all non-Soulbound items and unlock new features. Continue?";
        world().hud.ask(second, [this] { world().areas.enterDungeon(DUNGEON_SANCTUARY); });
    });
}
