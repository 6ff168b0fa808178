#include "player/Inventory.h"

#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/Settings.h"
#include "player/Player.h"

void Inventory::close() {
    bool wasOpen = opened;
    opened = false;
    isQuickSell = false;
    quickSellAlpha = 0.75;
    Game& game = *player->director->game;
    if (wasOpen && game.settings->inventoryPause) game.sleep = 0;
}
