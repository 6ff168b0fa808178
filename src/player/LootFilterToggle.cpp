/*
 * Puts a plate and a label into one container and lets a touch-down flip the enabled flag together
 * with the container's opacity. The listener captures this object, so the destructor removes it
 * before the container, which others may still share, can call back.
 */
#include "player/LootFilterToggle.h"

#include "app/Director.h"
#include "app/Game.h"
#include "base/ImagePool.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/LootFilter.h"
#include "player/Player.h"

LootFilterToggle::LootFilterToggle(LootFilter& owner, std::string name, int place, double left,
                                   const std::string& text, std::uint32_t color)
    : filter(owner), value(std::move(name)), index(place) {
    Game& game = *filter.player->director->game;
    holder = std::make_shared<Container>();
    holder->name = "lootFilter_" + value;
    holder->x = left;
    // Place 2 lands at 10 + 2 * 25 = 60 pixels.
    holder->y = TOP + index * ROW_PITCH;
    plate = game.imagePool->getImage("lootFilterButton");
    if (!plate) plate = std::make_shared<Image>(nullptr);
    plate->visible = plate->touchable = true;
    holder->addChild(plate);
    label = std::make_shared<TextField>(PLATE_W, PLATE_H, text, FONT, FONT_SIZE, color);
    holder->addChild(label);
    holder->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent); });
}

LootFilterToggle::~LootFilterToggle() {
    holder->removeAllEventListeners();
    holder->removeFromParent();
}

void LootFilterToggle::toggle() {
    enabled = !enabled;
    holder->alpha = enabled ? 1 : OFF_ALPHA;
}

void LootFilterToggle::touch(TouchEvent& event) {
    // A refused touch is not stopped, so a panel at half opacity or less leaves it to the
    // listeners further up.
    if (event.phase != TOUCH_BEGAN || filter.panel->alpha <= 0.5) return;
    toggle();
    event.stopPropagation();
}
