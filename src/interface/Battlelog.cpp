/*
 * Builds a panel of empty text fields once, fills them from the raid counters on `show`, and fades
 * the whole panel in `update`. `show` and `hide` only flip the `hidden` flag and the touch state;
 * position and opacity follow frame by frame. A press on the panel goes through `touch` to `hide`,
 * which also brings the base tooltips back.
 */
#include "interface/Battlelog.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/DisplayNames.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "base/PlayerStats.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/Player.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

// A value cell of the summary: left column x 10, right column x 106; lines 44 pixels apart.
std::shared_ptr<TextField> cell(Container& holder, int column, int line) {
    auto field = std::make_shared<TextField>(84, 18, "", "16bfZX", 16, 0xFFFFFF);
    field->x = column == 0 ? 10 : 106;
    field->y = 26 + line * 44;
    field->touchable = false;
    holder.addChild(field);
    return field;
}

}  // namespace

Battlelog::Battlelog(Player* owner) : player(owner) {
    Game& game = *player->director->game;
    holder = std::make_shared<Container>();
    holder->alpha = 0;
    holder->touchable = false;
    bg = game.imagePool->getImage("bgBattlelog");
    // An empty image stands in when the pool has no picture, so `bg` is never null and can be
    // named and added like any other.
    if (!bg) bg = std::make_shared<Image>(nullptr);
    bg->name = "bgBattlelog";
    holder->addChild(bg);
    durationTxt = cell(*holder, 0, 0);
    floorTxt = cell(*holder, 1, 0);
    goldTxt = cell(*holder, 0, 1);
    itemsTxt = cell(*holder, 1, 1);
    enemiesTxt = cell(*holder, 0, 2);
    experienceTxt = cell(*holder, 1, 2);
    bossTxt = std::make_shared<TextField>(200, 18, "", "16bfZX", 16, 0xFFFFFF);
    bossTxt->y = 154;
    statusTxt = std::make_shared<TextField>(200, 10, "", "04b03_8", 8, 0xFFFFFF);
    statusTxt->y = 172;
    bossTxt->touchable = statusTxt->touchable = false;
    holder->addChild(bossTxt);
    holder->addChild(statusTxt);
    holder->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent); });
    game.layer->iap->addChild(holder);
}

// The layer shares ownership of the holder, whose touch handler captures `this`. Taking it off the
// layer keeps the handler from being reached through the display list after this object is gone.
Battlelog::~Battlelog() {
    holder->removeFromParent();
}

void Battlelog::show() {
    hidden = false;
    holder->touchable = true;
    const PlayerStats& stats = player->stats();
    // The counter is divided by 60 before formatting, so 5400 is passed on as 90.
    durationTxt->text = NumberText::ezTime(stats.raidDuration / 60);
    floorTxt->text = DisplayNames::upper(NumberText::ordinal(stats.raidFloor));
    goldTxt->text = NumberText::ezNum(stats.raidGold);
    itemsTxt->text = NumberText::ezNum(stats.raidItems);
    enemiesTxt->text = NumberText::ezNum(stats.raidEnemies);
    experienceTxt->text = NumberText::ezNum(stats.raidExperience);
    LevelManager& level = *player->director->levelManager;
    bossTxt->text = DisplayNames::upper(level.dungeonField(player->lastDungeonIndex, "bossName"));
    statusTxt->text = stats.raidBossKilled
                          ? "WAS DEFEATED!"
                          : "AWAITS IN THE " +
                                DisplayNames::upper(NumberText::ordinal(level.levelInfo->getBossFloor())) +
                                " FLOOR...";
}

// Safe to call repeatedly: the tooltips return only on the change from shown to hidden. Touch is
// cut at once, while the fade still runs in `update`.
void Battlelog::hide() {
    bool wasShown = !hidden;
    hidden = true;
    holder->touchable = false;
    if (wasShown) player->director->levelManager->showBaseTooltips();
}

void Battlelog::touch(TouchEvent& event) {
    // This runs for every touch phase that arrives here, while the lines below act on the press
    // alone.
    player->director->ui->infoBox->hide(1);
    if (event.phase != TOUCH_BEGAN) return;
    hide();
    player->director->game->soundManager->sfx("button");
    event.stopPropagation();
}

void Battlelog::update() {
    Director& director = *player->director;
    const ScreenManager& screen = *director.game->screen;
    double target = hidden ? 0 : 1;
    // Position is worked out only during a fade. At rest the exact comparison skips the block, so
    // a change of screen size is picked up at the next show or hide.
    if (holder->alpha != target) {
        holder->x = std::round(screen.centerW - HALF_WIDTH);
        holder->y = std::round(screen.centerH - holder->height() / 2);
        holder->alpha += (target - holder->alpha) * 0.3;
        // Easing by 30% of the gap goes 0, 0.3, 0.51, 0.657 and slows down near the target. The
        // snap makes alpha equal to it, which the comparison above needs in order to stop.
        if (std::abs(target - holder->alpha) < 0.001) holder->alpha = target;
    }
    const std::string& state = director.state;
    holder->visible =
        state != Director::STATE_MENU && state != Director::STATE_LOGIN && state != Director::STATE_PAUSE;
}
