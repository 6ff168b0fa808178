/*
 * Decides at start whether consent is still needed and, if so, puts up the panel and handles its
 * touches. The constructor reads the storage record: with consent found it passes it to the save
 * data and builds nothing, otherwise it sets mustAgree and holds analytics unless an opt-out is
 * known. The panel ends by agreeing or by a confirmed opt-out, and both clear mustAgree, the flag
 * that the touch handlers and the update check first.
 */
#include "interface/Terms.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Settings.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsGate.h"
#include "platform/browser/Browser.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchEvent.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"
#include "services/SaveData.h"

namespace {

std::shared_ptr<Image> picture(Game& game, const std::string& name, double x, double y) {
    std::shared_ptr<Image> image = game.imagePool->getImage(name);
    if (!image) image = std::make_shared<Image>(nullptr);
    image->name = name;
    image->x = x;
    image->y = y;
    return image;
}

}  // namespace

Terms::Terms(Game* owner) : game(owner) {
    Storage& storage = game->platform.storage();
    nlohmann::json record = storage.read(SaveData::RECORD_NAME);
    // An opt-out given on an earlier start holds before the first analytics call.
    if (record.is_object() && record.value(OPTED_OUT_KEY, nlohmann::json()) == true)
        game->settings->optedOut = true;
    // Each test guards the next, so a missing or misshapen record counts as not agreed. The
    // presence of "agree" decides, not its value.
    bool agreed = record.is_object() && record.contains(SaveData::GAME_KEY) &&
                  record[SaveData::GAME_KEY].is_object() && record[SaveData::GAME_KEY].contains("agree");
    if (agreed) {
        game->director->savedata->agreed = true;
        return;
    }
    build();
    mustAgree = true;
    if (!game->settings->optedOut) game->platform.analyticsGate().hold();
}

// holder is null when stored consent made build unnecessary. Its touch handlers capture this, so
// it has to leave the layer before the object goes.
Terms::~Terms() {
    if (holder) holder->removeFromParent();
}

void Terms::build() {
    holder = std::make_shared<Container>();
    bg = picture(*game, "terms", 0, 0);
    holder->addChild(bg);
    checkMark = picture(*game, "check_mark_big", 15, 233);
    checkMark->alpha = 0;
    checkMark->touchable = false;
    holder->addChild(checkMark);
    agreeBtn = picture(*game, "button/agree", 138, 226);
    agreeBtn->alpha = 0;
    agreeBtn->touchable = false;
    holder->addChild(agreeBtn);
    optOutBtn = picture(*game, "button/optOut", 188, 242);
    holder->addChild(optOutBtn);
    // The opt-out's own touch is seen first; the same touch then reaches the panel's.
    optOutBtn->onTouch([this](TouchEvent& touchEvent) { optOutTouch(touchEvent); });
    holder->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent); });
    game->layer->title->addChild(holder);
    update();
}

void Terms::touch(TouchEvent& event) {
    if (event.phase != TOUCH_BEGAN || !mustAgree) return;
    // Distance from the panel's top edge. On a screen 400 high the panel starts at 200 - 135 = 65,
    // so a touch at 250 gives 185, between 160 and 210, and opens a link.
    double below = event.globalY - holder->y;
    bool left = event.globalX < game->screen->width / 2.0;
    if (below <= TEXT_BOTTOM) return;
    if (below < LINKS_BOTTOM) {
        game->platform.browser().open(std::string(SITE) + (left ? EULA_PATH : PRIVACY_PATH));
        return;
    }
    if (left) {
        if (checked)
            uncheck();
        else
            check();
    } else if (checked) {
        // The opt-out button lies in this same area, right of the middle and below 210. It takes
        // touches only while the box is unticked, when a touch passed on from it ends here without
        // agreeing.
        agree();
    }
}

void Terms::optOutTouch(TouchEvent& event) {
    if (event.phase != TOUCH_BEGAN || !mustAgree) return;
    game->director->ui->confirm->show(OPT_OUT_QUESTION, [this] { optOutConfirm(); });
}

void Terms::agree() {
    mustAgree = false;
    hidePanel();
    // Recorded by the next save, which writes "agree".
    game->director->savedata->agreed = true;
    game->platform.analyticsGate().release();
}

void Terms::optOutConfirm() {
    game->settings->optedOut = true;
    game->platform.analyticsGate().drop();
    mustAgree = false;
    hidePanel();
    // The record is read again and only one key is set, so the game stored beside it survives. If
    // the write fails the flush is skipped; either failure is only logged, and the setting still
    // holds for this run.
    Storage& storage = game->platform.storage();
    nlohmann::json record = storage.read(SaveData::RECORD_NAME);
    if (!record.is_object()) record = nlohmann::json::object();
    record[OPTED_OUT_KEY] = true;
    if (!storage.write(SaveData::RECORD_NAME, record) || !storage.flush())
        game->platform.log().line("SAVE FAILED: " + storage.lastError());
}

void Terms::hidePanel() {
    if (holder) holder->visible = false;
}

void Terms::update() {
    if (!mustAgree || !holder) return;
    // Ticking the box fades the mark and the agree button in while the opt-out fades out. Each
    // frame covers 30% of what is left: 0, 0.3, 0.51, 0.657.
    double target = checked ? 1 : 0;
    optOutBtn->alpha += ((1 - target) - optOutBtn->alpha) * 0.3;
    optOutBtn->touchable = !checked;
    checkMark->alpha += (target - checkMark->alpha) * 0.3;
    agreeBtn->alpha = checkMark->alpha;
    holder->x = std::round(game->screen->width / 2.0 - HALF_WIDTH);
    holder->y = std::round(game->screen->height / 2.0 - HALF_HEIGHT);
}
