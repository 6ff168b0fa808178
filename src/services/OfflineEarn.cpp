#include "services/OfflineEarn.h"

#include "frame/Director.h"
#include "player/Player.h"
#include "world/LevelManager.h"

void OfflineEarn::show() {
    ++shows;
    player->director->levelManager->showBaseTooltips();
}

void OfflineEarn::hide() {
    bool wasShown = !hidden;
    hidden = true;
    Director& director = *player->director;
    if (wasShown && director.tooltipList.size() < 2) director.levelManager->showBaseTooltips();
}
