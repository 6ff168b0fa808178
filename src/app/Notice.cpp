/*
 * Drives one reused text field: update takes a waiting text, show fills and attaches the field,
 * and the life counter takes it off again.
 */
#include "app/Notice.h"

#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/LayerManager.h"
#include "platform/Platform.h"
#include "platform/engine/Container.h"
#include "platform/engine/TextField.h"
#include "platform/storage/Storage.h"

Notice::Notice(Game* game) : game(game), field(std::make_shared<TextField>(0, 0, "", FONT, -1, 0xFFFFFF)) {
    field->touchable = false;
    field->vAlign = VAlign::Top;
}

void Notice::show(const std::string& text) {
    int width = game->screen ? game->screen->width : 320;
    field->text = text;
    field->x = MARGIN;
    field->y = MARGIN;
    field->boxWidth = width - 2 * MARGIN;
    field->boxHeight = 40;
    life = LIFE_FRAMES;
    if (game->layer && !field->parent) game->layer->confirm->addChild(field);
}

void Notice::update() {
    std::string text = game->platform.storage().takeNotice();
    if (!text.empty()) show(text);
    // The life > 0 test keeps an idle notice from counting below zero; a text shown in this same
    // call drops from 360 to 359 at once.
    if (life > 0 && --life == 0) field->removeFromParent();
}
