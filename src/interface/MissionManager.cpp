/*
 * Keeps the list of missions, feeds it game events and draws the icon, counter and paged panel
 * around it. load() refills the list with story missions chosen by the player's progress; update()
 * adds random ones whenever the cooldown has run out and there is room. The rows, the page tab and
 * the detail box share `page`, `tick` and `hoveredMission`: resetting `tick` replays the staggered
 * fade of the rows. Changes to the list must be followed by setPages(), which add() and
 * Mission::remove() see to.
 */
#include "interface/MissionManager.h"

#include <algorithm>
#include <cmath>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/DisplayNames.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Observer.h"
#include "base/Random.h"
#include "interface/MissionInfo.h"
#include "interface/QuestManager.h"
#include "platform/Platform.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "platform/runtime/Log.h"
#include "player/Gold.h"
#include "player/Player.h"

namespace {

// A missing key or a value of another type reads as an empty text, and as 0 in number() below, so
// an incomplete data row is turned down or priced low instead of throwing.
std::string text(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double number(const nlohmann::json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<double>() : 0;
}

// A null argument leaves eventArg unset, so any event of that type matches. With no progression
// either, a story mission completes on its first match, and it pays no gold.
MissionRecord story(const char* title, const char* description, const char* event, nlohmann::json arg) {
    MissionRecord record{title, description, event, std::nullopt, std::nullopt, std::nullopt};
    if (!arg.is_null()) record.eventArg = std::move(arg);
    return record;
}

}  // namespace

MissionManager::MissionManager(Director* owner) : director(owner) {
    director->observer->addListener(this);
    // Has to exist before build(), which puts the holder of `info` into the panel.
    info = std::make_unique<MissionInfo>(this);
    build();
}

MissionManager::~MissionManager() {
    // Frees the missions, which take their rows out, while the panel still stands. The objects
    // below were handed to the game's layers, and touch callbacks on the icon and in the panel
    // hold a bare `this`, so they are taken out before the manager is gone.
    list.clear();
    icon->removeFromParent();
    counterTxt->removeFromParent();
    panel->removeFromParent();
}

void MissionManager::build() {
    Game& game = *director->game;
    icon = game.imagePool->picture("icoMissions");
    icon->x = ICON_X;
    icon->y = ICON_Y;
    icon->alpha = 0;
    icon->onTouch([this](TouchEvent& touch) { onIcon(touch); });
    counterTxt = std::make_shared<TextField>(20, 10, "(0)", "04b03_8", 8, 0xB9AFAA);
    counterTxt->x = ICON_X + COUNTER_RIGHT_OF_ICON;
    counterTxt->y = ICON_Y + 18;
    // Moves the pivot to the middle of the 20 by 10 field and shifts the position by the same 10
    // and 5. The text stays where it was, but pulse() now scales it about its centre.
    counterTxt->pivotX = 10;
    counterTxt->pivotY = 5;
    counterTxt->x += 10;
    counterTxt->y += 5;
    counterTxt->touchable = false;
    game.layer->ui->addChild(icon);
    game.layer->ui->addChild(counterTxt);

    panel = std::make_shared<Container>();
    panel->alpha = 0;
    panel->touchable = false;
    pageTab = std::make_shared<Container>();
    pageBg = game.imagePool->picture("bgMissionPage");
    pageTab->addChild(pageBg);
    pageTxt = std::make_shared<TextField>(81, 16, "1/1", "04b03_8", 8, 0xFFFFFF);
    pageTxt->touchable = false;
    pageTab->addChild(pageTxt);
    pageTab->x = std::round((COLUMN_WIDTH - 81) / 2);
    pageTab->visible = false;
    pageBg->onTouch([this](TouchEvent& touch) { onPageTab(touch); });
    panel->addChild(pageTab);
    panelBg = game.imagePool->picture("bgMissionFull");
    panelBg->x = std::round((COLUMN_WIDTH - panelBg->width()) / 2);
    panelBg->y = -6;
    panel->addChild(panelBg);
    rows = std::make_shared<Container>();
    panel->addChild(rows);
    panel->addChild(info->holder);
    panel->y = PANEL_TOP;
    resize();
    game.layer->iap->addChild(panel);
}

void MissionManager::resize() {
    panel->x = std::round(director->game->screen->width / 2.0 - COLUMN_WIDTH / 2);
}

void MissionManager::event(const std::string& type, const EventArgs* args) {
    if (director->state == Director::STATE_MENU) return;
    // Oldest first, by index from the back: a mission may leave the list during the walk.
    for (std::size_t i = list.size(); i > 0; --i) {
        // One event may remove several missions. If the list drops from 3 to 1 during the first
        // step, i = 2 lies past the end and is skipped.
        if (i > list.size()) continue;
        // A copy of the pointer, so the mission outlives its own removal during the call.
        std::shared_ptr<Mission> mission = list[i - 1];
        mission->event(type, args);
    }
}

void MissionManager::load() {
    // Clears the list first, so loading again does not double the story missions. add() puts each
    // one in front, so the most distant goal is added first and the nearest ends on top: a player
    // at level 0 with no boss cleared and the start quest active gets seven, led by EQUIP GEAR.
    removeAll();
    const Player& player = *director->player;
    int level = player.resetLevel;
    const auto& bosses = player.clearedBosses;
    // A boss beyond the end of a short list counts as not cleared.
    auto cleared = [&bosses](std::size_t i) { return i < bosses.size() && bosses[i]; };
    if (level < 10)
        add(story("REACH ASCENSION LVL 10",
                  "UNLEASH THE COMBINATOR, COMBINE SPECTRALS AND EQUIPMENT OF ANY KIND!", "ascend", 10));
    if (level < 3 && !cleared(5))
        add(story("DEFEAT CHTULU", "STOP ITS PIERCING ATTACKS, SEND IT BACK TO WHENCE IT CAME!", "defeatBoss",
                  "chtulu"));
    if (level < 2)
        add(story("REACH ASCENSION LVL 2", "UNLOCK THE COMBINATOR, COMBINE EQUIPMENT OF THE SAME KIND!",
                  "ascend", 2));
    if (level < 2 && !cleared(3))
        add(story("DEFEAT BEHOLDER", "IF HE FALLS HIS MINIONS WON'T BE A PROBLEM!", "defeatBoss", "eyes"));
    if (level < 1)
        add(story("ASCEND", "ENTER THE SANCTUARY, COME OUT STRONGER AND FIND NEW TEAMMATES!", "ascend", 1));
    if (level < 1 && !cleared(1))
        add(story("DEFEAT HOBGOBLIN LORD", "DON'T LET HIM FEED AND HE WILL BITE THE DUST! ", "defeatBoss",
                  "hobgoblin"));
    if (player.quests().isActive("start"))
        add(story("EQUIP GEAR", "FIND SOME GEAR AND EQUIP IT ON A HERO!", "equip", nullptr));
}

void MissionManager::open() {
    // Comes before `opened` is set, so this call cannot undo the opening.
    director->player->closeAllUI();
    tick = 0;
    opened = true;
    panel->touchable = true;
}

void MissionManager::close() {
    opened = false;
    panel->touchable = false;
    // The highlight goes before the reset, because info->hide() finds the selected mission through
    // the same pointer and would no longer reach it.
    if (auto selected = hoveredMission.lock()) selected->hovered = false;
    hoveredMission.reset();
    info->hide();
}

void MissionManager::add(const MissionRecord& record) {
    auto mission = std::make_shared<Mission>(this, record);
    // Needs the shared_ptr made above, since the row's touch callback takes a weak pointer from
    // it.
    mission->build();
    list.insert(list.begin(), mission);
    pulse();
    setPages();
}

// Ends because each remove() erases a listed mission; a remove() that left the list alone would
// loop here forever.
void MissionManager::removeAll() {
    while (!list.empty()) list.back()->remove();
}

void MissionManager::setPages() {
    int count = static_cast<int>(list.size());
    // Division rounded up: with three to a page, 3 missions give 1 page and 4 give 2. An empty
    // list gives 0, and the second clamp then lifts `page` back to 1, the lowest value the row
    // placement counts from.
    totalPages = (count + PER_PAGE - 1) / PER_PAGE;
    if (page > totalPages) page = totalPages;
    if (page < 1) page = 1;
    pageTxt->text = std::to_string(page) + "/" + std::to_string(totalPages);
    counterTxt->text = "(" + std::to_string(count) + ")";
}

void MissionManager::pulse() {
    // updateIcon() eases this back to 1, by way of 1.35 and 1.245.
    counterTxt->scaleX = counterTxt->scaleY = 1.5;
}

std::vector<std::string> MissionManager::kindsAt(int level) {
    std::vector<std::string> kinds{"hunt", "use"};
    if (level > 1) kinds.push_back("combine");
    return kinds;
}

// Each step keeps the earlier places: two at level 0, four at level 1, six from level 2 on.
std::vector<std::string> MissionManager::placesAt(int level) {
    std::vector<std::string> places{"sandy", "goblin"};
    if (level > 0) places.insert(places.end(), {"king", "underworld"});
    if (level > 1) places.insert(places.end(), {"dead", "hell"});
    return places;
}

bool MissionManager::fits(const std::string& kind, const nlohmann::json& row,
                          const std::vector<std::string>& places) const {
    if (!row.is_object()) return false;
    std::string dungeon = text(row, "dungeon");
    if (std::find(places.begin(), places.end(), dungeon) == places.end()) return false;
    std::size_t name = text(row, "name").size();
    // The name's length in bytes is capped to keep titles short: "HUNT ", 13 letters and the
    // plural S make 19 characters, "COMBINE " with 12 makes 21.
    if (name == 0) return false;
    if (kind == "hunt") return name <= 13 && !text(row, "id").empty();
    if (kind == "use") return text(row, "type") == "consumable" && name <= 13;
    if (kind != "combine" || text(row, "type") != "weapon" || name > 12) return false;
    // value() returns a copy, which this const reference keeps alive until the end of the
    // function.
    const nlohmann::json& combo = director->game->embed->json.value("ComboWeapons", nlohmann::json::array());
    if (!combo.is_array()) return false;
    std::string id = text(row, "id");
    return std::any_of(combo.begin(), combo.end(),
                       [&id](const nlohmann::json& entry) { return entry.is_string() && entry == id; });
}

MissionRecord MissionManager::makeMission(const std::string& kind, const nlohmann::json& row) const {
    // A double, so the cube below cannot overflow: in 32-bit int arithmetic it would from level 96
    // on.
    double level = director->player->resetLevel;
    double boss = 5 + level;
    // At level 0 the base is 500 and boss is 5, so hunting an enemy with 10 health pays 500 + 4 *
    // 25 * 10 = 1500, and using an item priced 10 pays 500 + 25 * 10 = 750. At level 2 the base
    // alone is 20500.
    double base = 500 + 2500 * level * level * level;
    std::string name = DisplayNames::upper(text(row, "name"));
    std::string place = DisplayNames::upper(DisplayNames::dungeonToHumanRead(text(row, "dungeon")));
    MissionRecord record;
    record.eventArg = text(row, "id");
    if (kind == "hunt") {
        record.title = "HUNT " + name + "S";
        record.description = "THEY HIDE ON " + place + ", GO GET'EM!";
        record.progression = 5;
        record.event = Observer::EVENT_DEFEAT_ENEMY;
        record.reward = base + 4 * boss * boss * number(row, "health");
    } else if (kind == "use") {
        record.title = "USE " + name + "S";
        record.description = "FIND 3 " + name + "S ON " + place + " AND USE THEM!";
        record.progression = 3;
        record.event = Observer::EVENT_ITEM_USE;
        record.reward = base + boss * boss * number(row, "price");
    } else {
        record.title = "COMBINE " + name + "S";
        record.description = "DROPS ON " + place + ". COMBINE THEM WITH ANOTHER " +
                             DisplayNames::upper(DisplayNames::typeToHumanRead(text(row, "type"))) + "!";
        record.progression = 2;
        record.event = Observer::EVENT_ITEM_COMBINE;
        record.reward = base + 4 * boss * boss * number(row, "price");
    }
    return record;
}

bool MissionManager::listed(const MissionRecord& record) const {
    return std::any_of(list.begin(), list.end(), [&record](const std::shared_ptr<Mission>& mission) {
        // Event and argument alone decide, so texts, rewards and progress made do not matter, and
        // story missions are compared too.
        return mission->data.event == record.event && mission->data.eventArg == record.eventArg;
    });
}

bool MissionManager::generateMission() {
    Game& game = *director->game;
    Random& utils = *game.random;
    int level = director->player->resetLevel;
    std::vector<std::string> places = placesAt(level);
    std::vector<std::string> kinds = kindsAt(level);
    // The limit keeps a frame from hanging when the fitting rows are few or already listed. Every
    // draw picks the kind anew, so a kind without a fitting row does not block the others.
    for (int draw = 0; draw < MAX_DRAWS; ++draw) {
        const std::string& kind = *utils.rndArray(kinds);
        const JsonHelper& table = kind == "hunt" ? game.embed->enemies : game.embed->items;
        const nlohmann::json* row = table.findRandomWhere(
            {}, {}, [&](const nlohmann::json& candidate) { return fits(kind, candidate, places); }, utils);
        if (!row) continue;
        MissionRecord record = makeMission(kind, *row);
        if (listed(record)) {
            game.platform.log().line("duplicated mission - generate another...");
            continue;
        }
        add(record);
        return true;
    }
    return false;
}

void MissionManager::turnPage(int step) {
    page += step;
    // Wraps at both ends: from page 1 back to the last, and from the last on to 1.
    if (page < 1) page = totalPages;
    if (page > totalPages) page = 1;
    pageTab->x += 10 * step;
    tick = 0;
    pageTxt->text = std::to_string(page) + "/" + std::to_string(totalPages);
    info->hide();
    for (const auto& mission : list) {
        // `hidden` still describes the page just left, so the nudge reaches rows that were out of
        // sight, those of the new page among them. They then slide into their slots as update()
        // eases them.
        if (mission->hidden) mission->row->y += 10 * step;
    }
}

void MissionManager::onIcon(TouchEvent& event) {
    // A mouse resting on the icon lights it (desktop only); any other touch ends that.
    hovered = event.phase == TOUCH_HOVER;
    if (event.phase != TOUCH_BEGAN || !icon->visible) return;
    opened ? close() : open();
    event.stopPropagation();
}

void MissionManager::onPageTab(TouchEvent& event) {
    if (event.phase != TOUCH_BEGAN) return;
    InputManager& input = *director->game->input;
    // Must come first, as globalX is read next: a press left of the screen's centre turns back,
    // one elsewhere turns forward.
    input.updateTouchPosition(event);
    turnPage(input.globalX < director->game->screen->centerW ? -1 : 1);
    event.stopPropagation();
}

void MissionManager::updateIcon() {
    bool folded = director->player->gold().folded;
    icon->touchable = !folded;
    icon->alpha += ((folded ? 0 : 1) - icon->alpha) * 0.3;
    counterTxt->alpha = icon->alpha;
    // Both scales get one value worked out from the old scaleX, so the counter is never stretched.
    counterTxt->scaleX = counterTxt->scaleY = counterTxt->scaleX + (1 - counterTxt->scaleX) * 0.3;
    const std::string& state = director->state;
    bool shown = state != Director::STATE_MENU && state != Director::STATE_PAUSE;
    icon->visible = counterTxt->visible = panel->visible = shown;
    icon->color = opened || hovered ? 0xFFFFFF : 0xCCCCCC;
}

void MissionManager::updatePanel() {
    pageTab->visible = list.size() > static_cast<std::size_t>(PER_PAGE);
    double centred = std::round((COLUMN_WIDTH - 81) / 2);
    pageTab->x += (centred - pageTab->x) * 0.3;
    // Opened, the tab slides up by its own height above the panel's origin; closed, it slides back
    // to 0.
    double tabY = opened ? -pageBg->height() : 0;
    pageTab->y += (tabY - pageTab->y) * 0.3;
    panel->alpha += ((opened ? 1 : 0) - panel->alpha) * 0.3;
}

void MissionManager::update() {
    ++tick;
    // The countdown stands still in the menu. With a full list it runs on below 0, so a freed
    // place is filled at the next update.
    if (director->state != Director::STATE_MENU) --cooldown;
    // The order of the tests matters, since generateMission() changes the list and must run last.
    // The cooldown restarts only on success, so a failed attempt is repeated at the next update.
    if (cooldown <= 0 && list.size() < MAX_MISSIONS && generateMission()) cooldown = COOLDOWN;
    updateIcon();
    updatePanel();
    // A row's update never changes the list; the walk reads the size at each step all the same.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->update(static_cast<int>(i));
    info->update();
}
