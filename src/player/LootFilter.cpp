/*
 * Decides which item records are kept and runs the panel that sets the rule. The switches, built
 * from the main data and keyed by name, are read by shouldLoot() together with the minimum level.
 * Panel touches are matched by position to the level buttons or the sell area. A press changes the
 * level at once and leaves its step in pressed, which update() repeats until release() zeroes it.
 * update() also fades the icon and panel, so they stay invisible until it runs.
 */
#include "player/LootFilter.h"

#include <algorithm>
#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/LootFilterPart.h"
#include "player/LootFilterRarity.h"
#include "player/Player.h"

using nlohmann::json;

namespace {

// The lists the panel falls back on when the main data has none.
const char* const DEFAULT_PARTS[] = {"weapon", "shield", "chest", "boots", "head", "cloak", "ring"};
const char* const DEFAULT_RARITIES[] = {"common", "uncommon", "epic", "legendary", "spectral"};
constexpr unsigned PLAIN_COLOR = 0xFFFFFF;
constexpr unsigned TITLE_COLOR = 0xC8C8C8;

// Entries that are not strings are skipped. The fallback replaces the list only when no name is
// left, and count must equal the fallback's length, since that many pointers are read.
std::vector<std::string> namesIn(const json& main, const char* key, const char* const* fallback, int count) {
    std::vector<std::string> names;
    auto list = main.find(key);
    if (list != main.end() && list->is_array())
        for (const json& entry : *list)
            if (entry.is_string()) names.push_back(entry.get<std::string>());
    if (names.empty()) names.assign(fallback, fallback + count);
    return names;
}

std::shared_ptr<TextField> text(double x, double y, double width, const std::string& line, unsigned color) {
    auto field = std::make_shared<TextField>(width, 22, line, LootFilter::FONT, LootFilter::FONT_SIZE, color);
    field->x = x;
    field->y = y;
    // Labels let touches through, so "-", "+" and the sell line are plain text and onPanelTouch()
    // works from coordinates alone.
    field->touchable = false;
    return field;
}

}  // namespace

LootFilter::LootFilter(Player* owner) : player(owner) {
    Game& game = *player->director->game;
    icon = game.imagePool->getImage("icoLootFilter");
    if (!icon) icon = std::make_shared<Image>(nullptr);
    icon->name = "icoLootFilter";
    icon->x = ICON_X;
    icon->y = ICON_Y;
    icon->alpha = 0;
    icon->visible = false;
    icon->touchable = false;
    icon->onTouch([this](TouchEvent& touch) { onIconTouch(touch); });
    panel = std::make_shared<Container>();
    panel->alpha = 0;
    panel->visible = false;
    panel->touchable = false;
    panel->y = PANEL_TOP;
    bg = game.imagePool->getImage("bgLootFilter");
    if (!bg) bg = std::make_shared<Image>(nullptr);
    bg->name = "bgLootFilter";
    bg->visible = bg->touchable = true;
    panel->addChild(bg);
    buildToggles();
    panel->addChild(text(PLUS_LEFT - 62, LEVEL_ROW_TOP + 2, 62, "MIN LV", TITLE_COLOR));
    levelText = text(PLUS_LEFT, LEVEL_ROW_TOP + 2, PANEL_W - PLUS_LEFT, "1", PLAIN_COLOR);
    panel->addChild(levelText);
    panel->addChild(text(MINUS_LEFT, LEVEL_ROW_TOP + 26, PLUS_LEFT - MINUS_LEFT, "-", PLAIN_COLOR));
    panel->addChild(text(PLUS_LEFT, LEVEL_ROW_TOP + 26, PANEL_W - PLUS_LEFT, "+", PLAIN_COLOR));
    panel->addChild(text(0, LEVEL_ROW_BOTTOM + 8, PANEL_W, "SELL FILTERED", PLAIN_COLOR));
    panel->onTouch([this](TouchEvent& touch) { onPanelTouch(touch); });
    // Without layers the icon and panel still exist, so the other methods can use them, but they
    // are attached nowhere.
    if (game.layer) {
        game.layer->ui->addChild(icon);
        game.layer->iap->addChild(panel);
    }
}

LootFilter::~LootFilter() {
    partMap.clear();
    rarityMap.clear();
    // The listeners capture this, and the layers share ownership of the icon and panel, so both
    // must be cut loose before the filter goes.
    icon->removeAllEventListeners();
    panel->removeAllEventListeners();
    icon->removeFromParent();
    panel->removeFromParent();
}

void LootFilter::buildToggles() {
    const json& main = player->director->game->embed->json;
    std::vector<std::string> parts = namesIn(main, "Parts", DEFAULT_PARTS, 7);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The row comes from the place in the list, because the map orders its entries by name.
        auto toggle = std::make_unique<LootFilterPart>(*this, parts[i], static_cast<int>(i));
        panel->addChild(toggle->holder);
        partMap.emplace(parts[i], std::move(toggle));
    }
    std::vector<std::string> rarities = namesIn(main, "Rarities", DEFAULT_RARITIES, 5);
    auto colors = main.find("RarityColors");
    for (std::size_t i = 0; i < rarities.size(); ++i) {
        unsigned color = PLAIN_COLOR;
        // A colour that is not an unsigned number leaves the label white. The mask keeps the low
        // 24 bits, so 0xFF336699 becomes 0x336699.
        if (colors != main.end() && colors->is_object() && colors->contains(rarities[i]) &&
            (*colors)[rarities[i]].is_number_unsigned())
            color = (*colors)[rarities[i]].get<unsigned>() & 0xFFFFFF;
        auto toggle = std::make_unique<LootFilterRarity>(*this, rarities[i], static_cast<int>(i), color);
        panel->addChild(toggle->holder);
        rarityMap.emplace(rarities[i], std::move(toggle));
    }
}

// The order of the tests matters: consumables and soulbound records that are not spectral are kept
// before any switch is read. A spectral record needs its part and the spectral switch on, but not
// its own rarity: a spectral epic of level 40 passes a minimum of 30 with epic off. Combined
// pieces also skip the rarity test. Equipment of an unknown part, or without a level, is not kept.
bool LootFilter::shouldLoot(const ItemRecord& record) const {
    if (record.isConsumable()) return true;
    bool spectral = record.flag("spectral");
    if (record.flag("soulbound") && !spectral) return true;
    auto part = partMap.find(record.type());
    if (part == partMap.end() || !part->second->enabled) return false;
    auto spectralToggle = rarityMap.find("spectral");
    bool spectralOn = spectralToggle != rarityMap.end() && spectralToggle->second->enabled;
    if (spectral && !spectralOn) return false;
    std::string rarity = record.text("rarity");
    auto rarityToggle = rarityMap.find(rarity);
    bool rarityOn = rarityToggle != rarityMap.end() && rarityToggle->second->enabled;
    if (!rarityOn && rarity != "combine" && !spectral) return false;
    std::optional<double> itemLevel = record.level();
    return itemLevel && *itemLevel >= level;
}

void LootFilter::open() {
    player->closeAllUI();
    // Set after closeAllUI(), so the panel ends up open even if that call closes it.
    opened = true;
    panel->touchable = true;
}

void LootFilter::close() {
    opened = false;
    panel->touchable = false;
}

void LootFilter::sell() {
    Player* owner = player;
    // The callback captures the player rather than this filter, so the player must outlive the
    // question.
    player->director->ui->confirm->show(SELL_QUESTION, [owner] { owner->inventory().sellAllFilter(); });
}

bool LootFilter::shiftHeld() const {
    InputManager& input = *player->director->game->input;
    // The entry under "a" is what counts as Shift here. find() is used because operator[] would
    // add a missing key.
    auto it = input.pressed.find("a");
    return it != input.pressed.end() && it->second;
}

void LootFilter::pressMinus() {
    // Restarting the count puts the first repeat a full REPEAT_FRAMES updates after the press.
    tick = 0;
    if (level > 1) {
        int step = shiftHeld() ? SHIFT_STEP : 1;
        // With Shift, level 50 goes to max(1, 50 - 101) = 1. At level 1 pressed stays untouched,
        // so holding minus there starts no repeat.
        level = std::max(1, level - step);
        pressed = -step;
    }
    writeLevel();
}

void LootFilter::pressPlus() {
    tick = 0;
    int step = shiftHeld() ? SHIFT_STEP : 1;
    // The sum cannot overflow, as MAX_LEVEL plus SHIFT_STEP is well inside an int.
    level = std::min(MAX_LEVEL, level + step);
    pressed = step;
    writeLevel();
}

void LootFilter::writeLevel() {
    levelText->text = std::to_string(level);
}

bool LootFilter::shown() const {
    const std::string& state = player->director->state;
    return player->resetLevel >= SHOWN_FROM_LEVEL && state != Director::STATE_LOGIN &&
           state != Director::STATE_MENU && state != Director::STATE_PAUSE;
}

void LootFilter::onIconTouch(TouchEvent& touch) {
    if (touch.phase == TOUCH_HOVER) {
        hovered = true;
        return;
    }
    if (touch.phase == TOUCH_OUT) hovered = false;
    if (touch.phase != TOUCH_BEGAN || !shown()) return;
    if (opened) {
        close();
    } else {
        open();
    }
    touch.stopPropagation();
}

void LootFilter::onPanelTouch(TouchEvent& touch) {
    // Handled before the shown() test, so letting go ends a held button even if the panel was
    // hidden in the meantime.
    if (touch.phase == TOUCH_ENDED) {
        release();
        return;
    }
    if (touch.phase != TOUCH_BEGAN || !shown()) return;
    InputManager& input = *player->director->game->input;
    input.updateTouchPosition(touch);
    Point local = panel->globalToLocal(input.globalX, input.globalY);
    // In panel pixels, (150, 190) is minus and (200, 190) is plus, while any point below 216 asks
    // to sell, whatever its x.
    if (local.y > LEVEL_ROW_TOP && local.y < LEVEL_ROW_BOTTOM) {
        if (local.x > MINUS_LEFT && local.x < PLUS_LEFT) {
            pressMinus();
        } else if (local.x >= PLUS_LEFT) {
            pressPlus();
        }
    } else if (local.y > LEVEL_ROW_BOTTOM) {
        sell();
    }
    touch.stopPropagation();
}

void LootFilter::update() {
    ++tick;
    // Holding plus from level 1 gives 2 on the press, then 3, 5 and 8 after 10, 20 and 30 updates,
    // as the step grows by one each time.
    if (pressed != 0 && tick % REPEAT_FRAMES == 0) {
        // Held long enough, the step and the level stop growing rather than overflow.
        level =
            static_cast<int>(std::clamp<long long>(static_cast<long long>(level) + pressed, 1, MAX_LEVEL));
        pressed += pressed > 0 ? 1 : -1;
        // Shift doubles the step at each repeat: 101 becomes 102, then 204. The clamp below keeps
        // the next doubling within an int.
        if (shiftHeld()) pressed *= 2;
        pressed = std::clamp(pressed, -MAX_STEP, MAX_STEP);
        writeLevel();
    }
    bool unfolded = !player->gold().folded;
    // Each update covers 0.3 of the remaining distance: 0, 0.3, 0.51 and so on. The icon follows
    // the unfolded wallet drawer, the panel its opened flag.
    icon->alpha += ((unfolded ? 1.0 : 0.0) - icon->alpha) * EASE;
    bool visible = shown();
    // A closed panel stays visible in this sense; its alpha fades to 0 and touchable, cleared by
    // close(), keeps it from taking touches.
    icon->visible = panel->visible = visible;
    icon->touchable = visible && unfolded;
    Game& game = *player->director->game;
    double width = bg->width() > 0 ? bg->width() : PANEL_W;
    // Worked out on every update, so the panel stays centred when the screen width changes.
    panel->x = static_cast<int>((game.screen->width - width) / 2);
    panel->alpha += ((opened ? 1.0 : 0.0) - panel->alpha) * EASE;
    icon->color = hovered || opened ? 0xFFFFFF : ICON_IDLE_COLOR;
}
