/*
 * Builds the keeper's pictures, turns touches and the wheel into state, and fades and scrolls the
 * panel a step per frame. Nearly all of that state lies in the keeper's own fields; the panel
 * itself holds just the position the scroll knob is heading for. Touch handlers set that target or
 * flip the opened flag, and update() then eases the pictures towards it. The keeper's scrollRatio
 * follows from the knob's eased position, so it moves as smoothly as the knob does.
 */
#include "player/BeastmasterPanel.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>

#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/ImagePool.h"
#include "base/Observer.h"
#include "platform/engine/Container.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/Beastmaster.h"
#include "player/Player.h"

// The keeper's player must be set before this runs, because build() reaches the game through it.
BeastmasterPanel::BeastmasterPanel(Beastmaster& owner) : keeper(owner) {
    build(*player().director->game);
}

Player& BeastmasterPanel::player() const {
    return *keeper.player;
}

void BeastmasterPanel::build(Game& game) {
    keeper.icon = game.imagePool->picture("beastBtn");
    // Starts out of sight to match the keeper's hidden flag, which is true until show().
    keeper.icon->visible = false;
    keeper.icon->touchable = false;
    keeper.icon->onTouch([this](TouchEvent& event) {
        if (event.phase != TOUCH_BEGAN) return;
        event.stopPropagation();
        player().director->game->soundManager->sfx("button");
        toggle();
    });
    keeper.holder = std::make_shared<Container>();
    keeper.holder->x = Beastmaster::PANEL_X;
    keeper.holder->y = Beastmaster::PANEL_TOP;
    keeper.holder->alpha = 0;
    keeper.holder->visible = false;
    keeper.holder->touchable = false;
    keeper.head = game.imagePool->picture("beastmaster/head");
    // The header sits above the holder's origin, so y = 0 in the holder is the top of the grid and
    // shopTouch() can compare against the BELOW constants directly.
    keeper.head->y = -Beastmaster::HEAD_HEIGHT;
    keeper.head->onTouch([this](TouchEvent& event) {
        if (event.phase != TOUCH_BEGAN) return;
        event.stopPropagation();
        player().director->game->soundManager->sfx("button");
        close();
    });
    keeper.bg = game.imagePool->picture("beastmaster/bg");
    keeper.bg->onTouch([](TouchEvent& event) {
        if (event.phase == TOUCH_BEGAN) event.stopPropagation();
    });
    keeper.shop = game.imagePool->picture("beastmaster/shop");
    keeper.shop->y = Beastmaster::MASTER_BOX_BELOW;
    keeper.shop->scaleX = keeper.shop->scaleY = 2;
    keeper.shop->onTouch([this](TouchEvent& event) { shopTouch(event); });
    keeper.grid = std::make_shared<Container>();
    buildScrollBar(game);
    // Later children are drawn over earlier ones: the grid goes over its background, the shop
    // strip and header over the grid, and the knob over its track.
    for (const auto& part : {std::static_pointer_cast<DisplayObject>(keeper.bg),
                             std::static_pointer_cast<DisplayObject>(keeper.grid),
                             std::static_pointer_cast<DisplayObject>(keeper.shop),
                             std::static_pointer_cast<DisplayObject>(keeper.head),
                             std::static_pointer_cast<DisplayObject>(keeper.bgScroll),
                             std::static_pointer_cast<DisplayObject>(keeper.scroll)})
        keeper.holder->addChild(part);
    addLabels();
}

void BeastmasterPanel::buildScrollBar(Game& game) {
    keeper.bgScroll = game.imagePool->picture("beastmaster/bgScroll");
    keeper.bgScroll->x = Beastmaster::SCROLL_X;
    keeper.bgScroll->touchable = false;
    keeper.scroll = game.imagePool->picture("beastmaster/scroll");
    keeper.scroll->x = Beastmaster::SCROLL_X;
    keeper.scroll->onTouch([this](TouchEvent& event) { scrollTouch(event); });
    keeper.scroll->addEventListener(EVENT_MOUSE_WHEEL, [this](Event& event) {
        if (!keeper.opened || !keeper.bgScroll->visible) return;
        // The pointer form of any_cast gives null for data that is not a double, so such an event
        // is ignored instead of throwing.
        const double* delta = std::any_cast<double>(&event.data);
        if (delta) knobTarget = std::clamp(knobTarget + *delta, 0.0, knobRange());
    });
}

// The labels of the header and of the two shop buttons.
void BeastmasterPanel::addLabels() {
    // The prices are written into the texts, so a change of MASTER_BOX_PRICE or MONSTER_BOX_PRICE
    // has to be repeated here.
    const struct {
        double y;
        const char* text;
    } labels[] = {{-Beastmaster::HEAD_HEIGHT + 10, "BEAST KEEPER"},
                  {Beastmaster::MASTER_BOX_BELOW + 20, "MASTER BOX: 4000 GEMS"},
                  {Beastmaster::MONSTER_BOX_BELOW + 20, "MONSTER BOX: 100 GEMS"}};
    for (const auto& label : labels) {
        auto field =
            std::make_shared<TextField>(Beastmaster::WIDTH - 64, 20, label.text, "16bfZX", 16, 0xFFFFFF);
        field->hAlign = HAlign::Left;
        field->x = 56;
        field->y = label.y;
        // Lets a press on the text reach the header or shop picture underneath.
        field->touchable = false;
        keeper.holder->addChild(field);
    }
}

// ---- opening and closing ----

void BeastmasterPanel::show() {
    keeper.hidden = false;
    keeper.icon->visible = true;
    keeper.icon->touchable = true;
    keeper.holder->visible = true;
}

void BeastmasterPanel::hide() {
    // Set apart from opened: hiding also takes the icon away, and the holder vanishes at once
    // instead of fading out.
    keeper.hidden = true;
    close();
    keeper.icon->visible = false;
    keeper.icon->touchable = false;
    keeper.holder->visible = false;
}

void BeastmasterPanel::open() {
    player().closeAllUI();
    // Set after closeAllUI(), so the panel ends up open even if that call closes it too.
    keeper.opened = true;
    keeper.holder->touchable = true;
    player().director->observer->event(Observer::EVENT_OPEN_BEAST);
}

void BeastmasterPanel::close() {
    // Touches stop at once, while the picture fades over the next calls of update().
    keeper.opened = false;
    keeper.dragged = false;
    keeper.holder->touchable = false;
}

void BeastmasterPanel::toggle() {
    keeper.opened ? close() : open();
}

// ---- the shop ----

void BeastmasterPanel::shopTouch(TouchEvent& event) {
    if (event.phase != TOUCH_BEGAN) return;
    event.stopPropagation();
    // Measured inside the holder, so the limits hold wherever the panel stands. A press at y = 300
    // buys the master box, one at 320 the monster box, and one above 250 nothing.
    Point at = event.getLocation(keeper.holder.get());
    if (at.y > Beastmaster::MONSTER_BOX_BELOW)
        keeper.buyBox();
    else if (at.y >= Beastmaster::MASTER_BOX_BELOW)
        keeper.buyMasterBox();
}

// ---- per frame ----

double BeastmasterPanel::knobRange() const {
    return Beastmaster::GRID_HEIGHT - Beastmaster::KNOB_HEIGHT;
}

void BeastmasterPanel::scrollTouch(TouchEvent& event) {
    if (event.phase == TOUCH_BEGAN) {
        event.stopPropagation();
        keeper.dragged = true;
    } else if (event.phase == TOUCH_ENDED) {
        // Cleared before the check below, so the release itself no longer moves the knob.
        keeper.dragged = false;
    }
    if (!keeper.dragged) return;
    Point at = event.getLocation(keeper.holder.get());
    // Half the knob's height is taken off to centre it on the finger: a touch at y = 125 gives a
    // target of 113, the middle of the range of 226.
    knobTarget = std::clamp(at.y - Beastmaster::KNOB_HEIGHT / 2, 0.0, knobRange());
}

void BeastmasterPanel::updateScroll() {
    bool scrolls = keeper.beastList.size() > Beastmaster::SCROLL_AFTER;
    keeper.bgScroll->visible = keeper.scroll->visible = scrolls;
    keeper.scroll->touchable = scrolls;
    // A roster that has shrunk to SCROLL_AFTER beasts or fewer goes back to the top.
    if (!scrolls) knobTarget = 0;
    keeper.scroll->y += (knobTarget - keeper.scroll->y) * 0.45;
    // Easing alone only creeps closer, so the last hundredth of a pixel is skipped to land exactly
    // on the target.
    if (std::abs(knobTarget - keeper.scroll->y) < 0.01) keeper.scroll->y = knobTarget;
    keeper.scrollRatio = scrolls ? std::clamp(keeper.scroll->y / knobRange(), 0.0, 1.0) : 0;
}

void BeastmasterPanel::update() {
    Director& director = *player().director;
    // Beside the bag's icon at the bottom right.
    keeper.icon->x = director.game->screen->width - Beastmaster::ICON_RIGHT;
    keeper.icon->y = director.game->screen->height - Beastmaster::ICON_BOTTOM;
    bool paused = director.state == Director::STATE_PAUSE;
    // Nothing here undoes this when the pause ends; the icon returns with a call of show().
    if (paused && !keeper.hidden) hide();
    if (keeper.opened && !paused) {
        keeper.holder->alpha += (1 - keeper.holder->alpha) * 0.2;
    } else {
        keeper.holder->alpha += (0 - keeper.holder->alpha) * 0.2;
    }
    // A closed panel stays visible until its alpha drops below 0.05, which from full takes 14
    // frames at a fifth of the rest per frame.
    keeper.holder->visible = !keeper.hidden && (keeper.opened || keeper.holder->alpha >= 0.05);
    updateScroll();
}
