#include "interface/Battlelog.h"

#include "frame/Director.h"
#include "player/Player.h"
#include "world/LevelManager.h"

void Battlelog::hide() {
    bool wasShown = !hidden;
    hidden = true;
    if (wasShown) player->director->levelManager->showBaseTooltips();
}
