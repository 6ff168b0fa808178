/*
 * Copies the stage and viewport sizes into plain fields and derives the screen centre from them.
 */
#include "app/ScreenManager.h"

#include "app/Game.h"
#include "platform/engine/Engine.h"

ScreenManager::ScreenManager(Game* game) : game(game) {
    resize();
}

void ScreenManager::resize() {
    // Without an engine the current sizes stay, at first 320 x 480, and the centre is still
    // computed.
    if (game->engine) {
        Stage& stage = game->engine->stage();
        width = stage.stageWidth;
        height = stage.stageHeight;
        viewportW = static_cast<int>(stage.viewport.width);
        viewportH = static_cast<int>(stage.viewport.height);
    }
    // Half, rounded half up: 361 gives 181.
    centerW = (width + 1) / 2;
    centerH = (height + 1) / 2;
}
