/*
 * Lays an opaque background and a transparent red overlay at the bottom of the display, then eases
 * the overlay's opacity on each update towards a flash, a title-screen pulse or nothing.
 */
#include "app/Bg.h"

#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/Embed.h"
#include "base/LayerManager.h"
#include "base/Settings.h"
#include "platform/engine/BlendMode.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/Quad.h"

Bg::Bg(Game* game) : game(game) {
    double w = game->screen->width;
    double h = game->screen->height;
    Embed& embed = *game->embed;
    // Plain colours stand in while the background pictures are not built.
    std::shared_ptr<DisplayObject> picture, red;
    if (embed.bgTexture && embed.bgrTexture) {
        picture = std::make_shared<Image>(embed.bgTexture);
        red = std::make_shared<Image>(embed.bgrTexture);
    } else {
        picture = std::make_shared<Quad>(w, h, 0x1A1C2C);
        red = std::make_shared<Quad>(w, h, 0xB13E53);
    }
    picture->blendMode = BlendMode::None;
    red->alpha = 0;
    red->touchable = false;
    bg = picture;
    bgRojo = red;
    game->layer->bg->addChildAt(bg, 0);
    game->layer->bg->addChildAt(bgRojo, 1);
}

void Bg::update() {
    ++tick;
    double goal = 0;
    if (flashTimer > 0 && game->settings->screenflash) {
        --flashTimer;
        goal = 1;
    }
    if (game->director->state == Director::STATE_MENU) {
        // The goal swings between 0.1 and 1.0, one pulse in about 126 updates, and the overlay
        // closes a fifth of the gap per update.
        bgRojo->alpha += (0.55 + 0.45 * std::sin(tick * 0.05) - bgRojo->alpha) * 0.2;
    } else {
        // Closes 40% of the gap per update: a flash from 0 reaches 0.4, 0.64, then 0.784.
        bgRojo->alpha += (goal - bgRojo->alpha) * 0.4;
    }
}
