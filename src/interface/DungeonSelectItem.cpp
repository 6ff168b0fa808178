/*
 * Builds one dungeon button and decides from the player's progress whether it can be pressed.
 * isUnlocked() is the single rule behind the opacity, the touch handling and the status text. The
 * results are stored on the display objects by update(), so they are only as fresh as its last
 * call.
 */
#include "interface/DungeonSelectItem.h"

#include <algorithm>
#include <cctype>

#include "app/Director.h"
#include "app/Game.h"
#include "base/DisplayNames.h"
#include "base/Embed.h"
#include "interface/DungeonSelect.h"
#include "platform/engine/Container.h"
#include "platform/engine/Quad.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/Player.h"

DungeonSelectItem::DungeonSelectItem(DungeonSelect* owner, int number) : dungeonSelect(owner), index(number) {
    Director& director = *dungeonSelect->director;
    // Without a matching row the button keeps its default position and gets an empty name.
    const nlohmann::json* row = director.game->embed->dungeons.findFirst({"number"}, {index});
    holder = std::make_shared<Container>();
    holder->name = "dungeon" + std::to_string(index);
    if (row) {
        holder->x = row->value("buttonX", 0.0);
        holder->y = row->value("buttonY", 0.0);
    }
    // The tap area: an invisible plate under the texts.
    auto plate = std::make_shared<Quad>(WIDTH, HEIGHT, 0x000000);
    plate->name = holder->name;
    plate->alpha = 0;
    holder->addChild(plate);
    bigTxt = std::make_shared<TextField>(164, 40, DisplayNames::upper(row ? row->value("name", "") : ""),
                                         BIG_FONT, 16, 0xFFFFFF);
    bigTxt->hAlign = HAlign::Left;
    bigTxt->vAlign = VAlign::Center;
    bigTxt->y = 3;
    bigTxt->touchable = false;
    holder->addChild(bigTxt);
    // The starting text is a placeholder until the first update(), which the panel runs when it
    // opens.
    smallTxt = std::make_shared<TextField>(160, 12, "UNLOCKED", SMALL_FONT, 8, 0x867C72);
    smallTxt->hAlign = HAlign::Left;
    smallTxt->y = 10;
    smallTxt->touchable = false;
    holder->addChild(smallTxt);
    holder->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent); });
    dungeonSelect->holder->addChild(holder);
}

bool DungeonSelectItem::isUnlocked() const {
    const Player& player = *dungeonSelect->director->player;
    int level = player.resetLevel;
    switch (index) {
        case 0:
            return true;
        case 1:
            // Dungeon 1 has two ways in: one reset, or the boss of dungeon 0 beaten in the current
            // progress.
            return level >= 1 || player.bossCleared(0);
        case 2:
        case 3:
            return level >= 1;
        case 4:
        case 5:
            return level >= 2;
        case 10:
        case 11:
            return level >= 3;
        case 12:
            return level >= 4;
        default:
            return false;
    }
}

bool DungeonSelectItem::isCleared() const {
    // Numbers 10 to 12 never count as cleared, and the bound keeps them from being passed to
    // bossCleared().
    return index <= 5 && dungeonSelect->director->player->bossCleared(index);
}

std::string DungeonSelectItem::statusText() const {
    if (isUnlocked()) return isCleared() ? "CLEARED!" : "UNLOCKED";
    if (index == 1 && dungeonSelect->director->player->resetLevel == 0) return "CLEAR SANDY CAVERNS FIRST";
    // These thresholds repeat the switch in isUnlocked() and must change together with it. For
    // example, 11 gives 3, 5 gives 2 and 2 gives 1.
    int required = index >= 12 ? 4 : index >= 10 ? 3 : index >= 4 ? 2 : 1;
    return "REQUIRES ASCENSION LEVEL " + std::to_string(required);
}

void DungeonSelectItem::update() {
    bool unlocked = isUnlocked();
    smallTxt->text = statusText();
    bigTxt->alpha = unlocked ? 1 : 0.5;
    holder->touchable = unlocked;
}

void DungeonSelectItem::touch(TouchEvent& event) {
    // The lock is tested again because touchable only reflects the last update().
    if (event.phase != "began" || !isUnlocked()) return;
    // close() reads the director's state, so with this order it sees the state that enterDungeon()
    // leaves behind.
    dungeonSelect->director->enterDungeon(index);
    dungeonSelect->close();
}
