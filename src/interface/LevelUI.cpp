/*
 * Shows a short text banner that show() starts and update() moves one step per call. show() resets
 * the age, opacity and height; update() then derives the rest from `tick` and the director's
 * state. The tick starts at GONE_FRAMES, so outside a pause nothing appears before the first
 * show().
 */
#include "interface/LevelUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/DisplayNames.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"

LevelUI::LevelUI(UI* owner) : ui(owner) {
    Game& game = *ui->director->game;
    holder = std::make_shared<Container>();
    holder->touchable = false;
    holder->alpha = 0;
    holder->visible = false;
    bg = game.imagePool->getImage("bgLevelTxt");
    if (!bg) bg = std::make_shared<Image>(nullptr);
    bg->name = "bgLevelTxt";
    bg->x = std::round((WIDTH - bg->width()) / 2);
    holder->addChild(bg);
    titleTxt = std::make_shared<TextField>(WIDTH, 20, title, "16bfZX_gray", 16, 0xFFFFFF);
    titleTxt->y = 4;
    subtitleTxt = std::make_shared<TextField>(WIDTH, 12, subtitle, "04b03_8", 8, 0xFFFFFF);
    subtitleTxt->y = 24;
    holder->addChild(titleTxt);
    holder->addChild(subtitleTxt);
    holder->y = START_Y;
    game.layer->confirm->addChild(holder);
}

LevelUI::~LevelUI() {
    holder->removeFromParent();
}

void LevelUI::show(const std::string& titleText, const std::string& subtitleText) {
    title = DisplayNames::upper(titleText);
    subtitle = DisplayNames::upper(subtitleText);
    titleTxt->text = title;
    subtitleTxt->text = subtitle;
    holder->y = START_Y;
    holder->alpha = 0;
    tick = 0;
}

void LevelUI::update() {
    ++tick;
    Game& game = *ui->director->game;
    const std::string& state = ui->director->state;
    bool paused = state == Director::STATE_PAUSE;
    // Each call closes a fifth of the gap, so a new banner goes 0, 0.2, 0.36. From tick 150 the 40
    // fading steps leave about 0.8^40, far below 0.001, so the cut at GONE_FRAMES is not noticed.
    double target = tick < HOLD_FRAMES || paused ? 1 : 0;
    holder->alpha += (target - holder->alpha) * 0.2;
    holder->y += (REST_Y - holder->y) * 0.25;
    // Must follow the easing, which it overrides; the floor of 0 keeps y from going negative.
    if (paused) holder->y = std::max(0.0, ui->titleAndPause->idTxt->y - bg->height() - PAUSED_GAP);
    holder->x = std::floor(game.screen->width / 2.0 - WIDTH / 2);
    holder->visible = state != Director::STATE_MENU && (tick < GONE_FRAMES || paused);
}
