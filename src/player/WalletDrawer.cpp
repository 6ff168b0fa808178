/*
 * Builds the drawer's two pictures and crossfades them with gold.folded: the arrow shows while
 * folded, the background while unfolded. addArrow must have run before the first update, which
 * uses both pictures.
 */
#include "player/WalletDrawer.h"

#include "app/Director.h"
#include "app/Game.h"
#include "base/ImagePool.h"
#include "platform/engine/Container.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchEvent.h"
#include "player/Gold.h"
#include "player/Player.h"

namespace {

std::shared_ptr<Image> picture(Gold& gold, const char* name) {
    std::shared_ptr<Image> image = gold.player->director->game->imagePool->getImage(name);
    // An empty image stands in for a missing one, so the callers need no null check.
    if (!image) image = std::make_shared<Image>(nullptr);
    image->visible = true;
    return image;
}

}  // namespace

WalletDrawer::WalletDrawer(Gold& owner, Container& holder) : gold(owner) {
    foldBg = picture(gold, "unfoldBg");
    foldBg->touchable = false;
    foldBg->alpha = 0;
    foldBg->y = TOP;
    holder.addChild(foldBg);
}

void WalletDrawer::addArrow(Container& holder) {
    foldBtn = picture(gold, "unfoldArrow");
    foldBtn->name = "foldBtn";
    foldBtn->touchable = true;
    foldBtn->x = 4;
    foldBtn->y = TOP + 2;
    foldBtn->onTouch([this](TouchEvent& touch) {
        // Reacts to the start of a touch alone, so one tap unfolds once.
        if (touch.phase != TOUCH_BEGAN) return;
        gold.unfold();
    });
    holder.addChild(foldBtn);
}

double WalletDrawer::raiseFor(int level) {
    if (level <= 0) return RAISE_LEVEL_0;
    return level == 1 ? RAISE_LEVEL_1 : 0;
}

void WalletDrawer::update(int level, bool arena) {
    // The background's y is 20 - 64 = -44 at level 0, -12 at level 1 and 20 from level 2 on.
    foldBg->y = TOP - raiseFor(level);
    if (gold.folded) {
        // Each call covers a share of the remaining way: fading in runs 0, 0.2, 0.36, fading out
        // 1, 0.7, 0.49.
        foldBtn->alpha += (1 - foldBtn->alpha) / 5;
        foldBg->alpha += (0 - foldBg->alpha) * 0.3;
    } else {
        foldBtn->alpha += (0 - foldBtn->alpha) * 0.3;
        foldBg->alpha += (1 - foldBg->alpha) / 5;
    }
    foldBtn->visible = !arena;
    // Fading does not stop touches, so the arrow is switched off as soon as the drawer is open.
    foldBtn->touchable = !arena && gold.folded;
}
