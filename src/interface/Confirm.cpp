/*
 * Shows one question at a time and routes the answer to one of two stored functions. `show` stores
 * the functions and clears `hidden`; `update` then fades and slides the box, and a release in
 * `touch` ends in `yes` or `no`. Both answers close the dialog before running their function, so
 * that function can open the next question.
 */
#include "interface/Confirm.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"

Confirm::Confirm(UI* owner) : ui(owner) {
    Game& game = *ui->director->game;
    holder = std::make_shared<Container>();
    holder->alpha = 0;
    holder->touchable = false;
    bg = game.imagePool->getImage("confirm");
    if (!bg) bg = std::make_shared<Image>(nullptr);
    bg->name = "confirm";
    holder->addChild(bg);
    txt = std::make_shared<TextField>(128, 51, "", FONT, 8, 0xE5DAD3);
    txt->x = 3;
    txt->y = -8;
    txt->touchable = false;
    holder->addChild(txt);
    holder->x = game.screen->centerW - HALF_WIDTH;
    holder->y = game.screen->height / 2.0 - SUNK_ABOVE_CENTRE;
    bg->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent); });
    game.layer->confirm->addChild(holder);
}

Confirm::~Confirm() {
    holder->removeFromParent();
}

void Confirm::show(const std::string& question, std::function<void()> onYes, std::function<void()> onNo,
                   bool questionOwnsWait) {
    // The pending question must be answered before the new functions are stored, or its no would
    // run the new `onNo`.
    if (!hidden) no();
    const ScreenManager& screen = *ui->director->game->screen;
    holder->y = screen.centerH - RISE;
    hidden = false;
    toDo = std::move(onYes);
    toDont = std::move(onNo);
    ownsWait = questionOwnsWait;
    text = question;
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    txt->text = text;
}

void Confirm::yes() {
    // Set before the action runs: a follow-up `show` inside it clears the flag again, and setting
    // it afterwards would close that new question.
    hidden = true;
    // A copy: the function may ask a follow-up question, which replaces the stored one.
    std::function<void()> action = toDo;
    if (action) action();
}

void Confirm::no() {
    hidden = true;
    std::function<void()> action = toDont;
    // Read before the action too, since a follow-up question overwrites `ownsWait`.
    bool leavesWait = ownsWait;
    if (action) action();
    Director& director = *ui->director;
    std::string previous = director.prevState;
    // If the action has already moved the game out of "wait", that state is kept.
    if (leavesWait && director.state == Director::STATE_WAIT) director.setState(previous);
}

void Confirm::touch(TouchEvent& event) {
    InputManager& input = *ui->director->game->input;
    if (event.phase == TOUCH_BEGAN) {
        input.updateTouchPosition(event);
        input.mouseDown = true;
        event.stopPropagation();
    } else if (event.phase == TOUCH_ENDED) {
        input.updateTouchPosition(event);
        input.mouseDown = false;
        ui->director->game->soundManager->sfx("button");
        // The exact middle counts as no: on a width of 400, 199 is yes and 200 is no.
        if (event.globalX < ui->director->game->screen->width / 2.0) {
            yes();
        } else {
            no();
        }
        event.stopPropagation();
    }
}

void Confirm::update() {
    const ScreenManager& screen = *ui->director->game->screen;
    double half = screen.height / 2.0;
    if (!hidden) {
        holder->alpha += (1 - holder->alpha) * 0.5;
        holder->touchable = true;
        // Rounding ends the slide early. With half 200 the target is 138: from 103 it goes 117,
        // 125, 130 and settles at 137, where the remaining step of 0.4 rounds away.
        holder->y = std::round(holder->y + (half - REST_ABOVE_CENTRE - holder->y) * 0.4);
        holder->x = std::round(screen.width / 2.0) - HALF_WIDTH;
    } else {
        if (holder->alpha > 0) holder->alpha += (0 - holder->alpha) * 0.5;
        holder->touchable = false;
        holder->y += (half - SUNK_ABOVE_CENTRE - holder->y) * 0.4;
    }
}
