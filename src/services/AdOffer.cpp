/*
 * Lets the player pick a reward and pays it after a rewarded video, or at once where the settings
 * are not mobile. A touch on the icon opens the panel, a touch on a row makes it currentOffer, and
 * a touch low on the panel accepts it. The video runs in AdVideo when that is supported and
 * otherwise through the ad service; both report to rewardHandler(), which doubles the offline gold
 * or pays currentOffer. The choice must therefore outlive the closing of the panel. update()
 * drives the fades, the rows and AdVideo.
 */
#include "services/AdOffer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "base/Observer.h"
#include "base/Records.h"
#include "base/Settings.h"
#include "interface/DialogueManager.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/ads/Ads.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "platform/runtime/Log.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/AdOfferItem.h"
#include "services/AdVideo.h"
#include "services/OfflineEarn.h"

namespace {

// A line of the panel's background, centred across it.
void caption(Container& panel, const std::string& text, double y, double width) {
    auto line = std::make_shared<TextField>(width, 20, text, "16bfZX", -1, 0xFFE080);
    line->y = y;
    line->touchable = false;
    panel.addChild(line);
}

std::vector<AdOfferItem::Row> offerRows(const nlohmann::json& gameData) {
    std::vector<AdOfferItem::Row> rows;
    auto offers = gameData.find("Offers");
    // Without an Offers array there are no rows, and the panel is still built.
    if (offers == gameData.end() || !offers->is_array()) return rows;
    for (const nlohmann::json& entry : *offers) {
        if (!entry.is_object()) continue;
        AdOfferItem::Row row;
        row.txt = entry.value("txt", "");
        row.reward = entry.value("reward", "");
        row.x = entry.value("x", 0.0);
        row.y = entry.value("y", 0.0);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

// The order matters: hide() writes to both the icon and the panel, so both must exist before it
// runs.
AdOffer::AdOffer(UI* owner) : ui(owner) {
    Game& game = *ui->director->game;
    adVideo = std::make_unique<AdVideo>(this);
    icon = game.imagePool->picture("adButton", "adButton");
    icon->onTouch([this](TouchEvent& touch) { iconTouch(touch); });
    // In capture mode the icon is built but not put on its layer, so the code that moves and fades
    // it needs no check.
    if (!game.settings->isCapture) game.layer->ui->addChild(icon);
    buildPanel();
    hide();
    if (game.settings->isMobile) {
        // The listener goes in before the first availability is read, so a later change finds it
        // in place.
        listenToService();
        offerAvailable = game.platform.ads().isRewardedVideoAvailable();
    } else {
        // No listener is set in this case, so the offer stays available, and accept() pays without
        // a video.
        offerAvailable = true;
    }
}

AdOffer::~AdOffer() {
    // The listener's functions hold this object, so they are taken away before its parts go.
    ui->director->game->platform.ads().setListener({});
    offerList.clear();
    icon->removeFromParent();
    panel->removeFromParent();
}

void AdOffer::buildPanel() {
    Game& game = *ui->director->game;
    panel = std::make_shared<Container>();
    panel->visible = false;
    panel->alpha = 0;
    panel->touchable = false;
    bg = game.imagePool->picture("bgAd", "bgAd");
    panel->addChild(bg);
    caption(*panel, "FREE REWARDS", 10, 260);
    caption(*panel, "WATCH A VIDEO", 170, 260);
    panel->onTouch([this](TouchEvent& touch) { this->touch(touch); });
    game.layer->iap->addChild(panel);
    // AdOfferItem adds its text to the panel in its constructor, so the panel must exist by now.
    // The rows join after bg and so are drawn over it.
    for (AdOfferItem::Row& row : offerRows(*game.json))
        offerList.push_back(std::make_unique<AdOfferItem>(this, std::move(row)));
}

void AdOffer::listenToService() {
    Game& game = *ui->director->game;
    AdsListener listener;
    listener.availabilityChanged = [this](bool available) { offerAvailable = available; };
    listener.opened = [&game] { game.pause(); };
    listener.rewarded = [this] { rewardHandler(); };
    listener.showFailed = [this](const std::string& payload) { showFailed(payload); };
    game.platform.ads().setListener(std::move(listener));
}

// Clears isDoubleGold, so a caller that wants the doubling must set the flag after this call.
void AdOffer::show() {
    hidden = false;
    icon->alpha = 1;
    icon->visible = icon->touchable = true;
    isDoubleGold = false;
}

void AdOffer::hide() {
    hidden = true;
    icon->alpha = 0;
    icon->visible = icon->touchable = false;
    panel->visible = panel->touchable = false;
}

void AdOffer::open() {
    Director& director = *ui->director;
    director.player->closeAllUI();
    director.observer->event(Observer::EVENT_OPEN_ADS);
    opened = true;
    panel->touchable = true;
    hidden = false;
    // An opening starts with no row chosen, so accept() does nothing until one is touched, unless
    // isDoubleGold is set.
    if (currentOffer) currentOffer->deselect();
}

// currentOffer stays set: a video's reward arrives after the panel has closed, and getReward()
// still needs the row.
void AdOffer::close() {
    opened = false;
    panel->touchable = false;
}

void AdOffer::playVideo() {
    Game& game = *ui->director->game;
    if (adVideo->supported) {
        adVideo->show();
    } else {
        game.platform.ads().showRewardedVideo();
    }
}

// On mobile the reward waits until the video reports it; elsewhere getReward() runs at once.
void AdOffer::accept() {
    bool device = ui->director->game->settings->isMobile;
    if (currentOffer) {
        device ? playVideo() : getReward();
        close();
    } else if (isDoubleGold) {
        device ? playVideo() : getReward();
    }
}

void AdOffer::rewardHandler() {
    if (isDoubleGold) {
        ui->director->player->offlineEarn().doubleGold();
    } else {
        getReward();
    }
}

// accept() can call this directly, so the doubling is tested here as well as in rewardHandler(). A
// doubling returns before the SICKNESS buff is added.
void AdOffer::getReward() {
    Player& player = *ui->director->player;
    if (isDoubleGold) {
        player.offlineEarn().doubleGold();
        return;
    }
    // While this buff is active update() fades the icon out, which holds back the next offer.
    player.roster().addBuff(SICKNESS, 1, SICKNESS_FRAMES);
    if (currentOffer) pay(currentOffer->data.reward);
}

// A reward word that matches no branch pays nothing, and neither does an id absent from the item
// table.
void AdOffer::pay(const std::string& reward) {
    Game& game = *ui->director->game;
    Player& player = *ui->director->player;
    auto give = [&](const char* id, int amount, bool soulbound) {
        const nlohmann::json* row = game.embed->items.findFirst({"id"}, {id});
        if (!row) return;
        // The record is built on a clone, so the soulbound mark is not written into the shared
        // item table.
        ItemRecord record(Records::clone(*row));
        if (soulbound) record.fields()["soulbound"] = true;
        player.inventory().add(record, false, amount);
    };
    if (reward == "master") {
        give("usable_master", 1, false);
    } else if (reward == "damage") {
        player.roster().addBuff("damage", 0.6, BUFF_FRAMES);
    } else if (reward == "fury") {
        player.roster().addBuff("fury", 0.5, BUFF_FRAMES);
    } else if (reward == "speed") {
        player.roster().addBuff("speed", 8, BUFF_FRAMES);
    } else if (reward == "charge") {
        give("usable_soul", 2, true);
    } else if (reward == "lamps") {
        give("usable_lamp", 4, false);
    } else if (reward == "gold") {
        player.roster().addBuff("gold", 1, BUFF_FRAMES);
    }
}

void AdOffer::showFailed(const std::string& payload) {
    Game& game = *ui->director->game;
    if (payload.empty() || game.settings->optedOut) return;
    // With exceptions turned off, bad text parses to a discarded value, which is no object and so
    // ends in the log line.
    nlohmann::json report = nlohmann::json::parse(payload, nullptr, false);
    if (!report.is_object()) {
        game.platform.log().line("ADS: an unreadable failure report");
        return;
    }
    std::string code;
    if (auto found = report.find("error_code"); found != report.end()) {
        // The code may come as text or as a number; another kind leaves it empty.
        code = found->is_string()   ? found->get<std::string>()
               : found->is_number() ? NumberText::numberText(found->get<double>())
                                    : "";
    }
    std::string description = report.value("error_description", "");
    if (!report.contains("error_description") || !report["error_description"].is_string())
        description.clear();
    game.platform.analytics().event("AD_ERROR", code + " " + description, game.settings->version);
}

void AdOffer::iconTouch(TouchEvent& touch) {
    // A nearly faded icon takes no touch. Fading from 1 by 0.3 of the rest each update, it stands
    // at about 0.118 after six updates and 0.082 after seven, so the seventh shuts it.
    if (touch.phase != TOUCH_BEGAN || icon->alpha <= 0.1) return;
    opened ? close() : open();
    ui->director->game->soundManager->sfx("button");
    touch.stopPropagation();
}

void AdOffer::touch(TouchEvent& touch) {
    if (touch.phase != TOUCH_BEGAN) return;
    InputManager& input = *ui->director->game->input;
    input.updateTouchPosition(touch);
    double below = input.globalY - panel->y;
    // Only the bottom and top bands act; a touch between them is just swallowed. Rows stop their
    // own touches, so picking one neither accepts nor closes.
    if (below > ACCEPT_BELOW) {
        accept();
    } else if (below < CLOSE_STRIP) {
        close();
    }
    touch.stopPropagation();
}

void AdOffer::placeIcon() {
    Director& director = *ui->director;
    double rest = director.game->screen->width - ICON_RIGHT;
    DialogueManager* dialogue = director.dialogueManager.get();
    bool pointedAt = !opened && dialogue && dialogue->inProgress && dialogue->currentLabel() == "rewardAd2";
    if (pointedAt) {
        // The step is added to the last position, so the icon sways in a cycle of about 31 ticks.
        // When the dialogue moves on, x snaps back to its resting place.
        icon->x += 0.5 * std::sin(0.2 * director.tick);
    } else {
        icon->x = rest;
    }
    icon->y = ICON_TOP;
}

void AdOffer::update() {
    Director& director = *ui->director;
    adVideo->update();
    placeIcon();
    bool dark = director.player->roster().buffActive(SICKNESS) || (!offerAvailable && !adVideo->supported);
    icon->alpha += ((dark ? 0 : 1) - icon->alpha) * 0.3;
    // Overrides the easing above, which would otherwise bring a hidden icon back.
    if (hidden) icon->alpha = 0;
    for (const auto& row : offerList) row->update();
    const ScreenManager& screen = *director.game->screen;
    bool paused = director.state == Director::STATE_PAUSE;
    if (opened && !paused) {
        panel->visible = true;
        panel->alpha += (1 - panel->alpha) * 0.2;
        panel->x = std::floor(screen.width / 2.0) - PANEL_LEFT_OF_CENTRE;
        panel->y = std::floor(screen.height / 2.0) - PANEL_ABOVE_CENTRE;
    } else {
        // A pause hides the panel at once but leaves opened set, so it fades in again afterwards.
        // After a close it loses a fifth each update: from 1 it reaches about 0.107 after ten and
        // 0.086 after eleven, when it disappears.
        panel->alpha += (0 - panel->alpha) * 0.2;
        if (panel->alpha < 0.1 || paused) panel->visible = false;
    }
}
