#include "services/OfflineEarn.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/DisplayNames.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/clock/Clock.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "player/Wallet.h"
#include "services/AdOffer.h"
#include "world/LevelManager.h"

namespace {

constexpr const char* TIERS[] = {"common", "uncommon", "epic", "legendary"};

}  // namespace

OfflineEarn::OfflineEarn(Player* owner) : player(owner) {
    Game& game = *player->director->game;
    holder = std::make_shared<Container>();
    holder->alpha = 0;
    holder->touchable = false;
    // The picture is drawn at half size.
    bg = game.imagePool->picture("bgOfflineEarn");
    bg->scaleX = bg->scaleY = 2;
    bg->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent, false); });
    holder->addChild(bg);
    doubleBtn = game.imagePool->picture("doubleOfflineEarn");
    doubleBtn->x = (WIDTH - 120) / 2;
    doubleBtn->y = HEIGHT - 36;
    doubleBtn->alpha = 0;
    doubleBtn->touchable = false;
    doubleBtn->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent, true); });
    holder->addChild(doubleBtn);
    timeTxt = addText(36, 30, 80, FONT, 16);
    expTxt = addText(156, 30, 80, FONT, 16);
    goldTxt = addText(36, 60, 80, FONT, 16);
    itemsTxt = addText(156, 60, 80, FONT, 16);
    bossTxt = addText(8, 90, WIDTH - 16, FONT, 16);
    bossTxt->hAlign = HAlign::Center;
    bossLineTxt = addText(8, 110, WIDTH - 16, SMALL_FONT, 8);
    bossLineTxt->hAlign = HAlign::Center;
    holder->x = std::round((game.screen->width - WIDTH) / 2);
    holder->y = std::round((game.screen->height - HEIGHT) / 2);
    if (game.layer && game.layer->ui) game.layer->ui->addChild(holder);
}

OfflineEarn::~OfflineEarn() {
    bg->removeEventListeners(EVENT_TOUCH);
    doubleBtn->removeEventListeners(EVENT_TOUCH);
    holder->removeFromParent();
}

std::shared_ptr<TextField> OfflineEarn::addText(double x, double y, double w, const char* font, double size) {
    auto field = std::make_shared<TextField>(w, size + 4, "", font, size, 0xFFFFFF);
    field->hAlign = HAlign::Left;
    field->x = x;
    field->y = y;
    field->touchable = false;
    holder->addChild(field);
    return field;
}

OfflineEarn::ItemTier OfflineEarn::itemTier(std::int64_t count) {
    ItemTier tier{count, TIERS[0]};
    int step = 0;
    while (tier.count > 6 && step < 3) {
        ++step;
        tier.count = static_cast<std::int64_t>(std::floor(static_cast<double>(tier.count) * 0.45));
    }
    tier.rarity = TIERS[step];
    return tier;
}

void OfflineEarn::calculate() {
    Game& game = *player->director->game;
    std::int64_t now = game.platform.clock().nowMs();
    double since = player->lastSaveTime;
    minutes = 0;
    if (since > 0 && std::isfinite(since)) {
        double away = static_cast<double>(now) - since;
        if (away > 0) minutes = static_cast<std::int64_t>(std::min(away / 60000.0, double(MAX_AWAY_MINUTES)));
    }
    exp = gold = items = 0;
    if (minutes <= PERIOD_MINUTES) return;
    std::int64_t periods = minutes / PERIOD_MINUTES;
    std::int64_t levelSum = 1;
    for (const auto& hero : player->heroes) levelSum += std::max(0, hero->level);
    gold = GOLD_PER_LEVEL * levelSum * periods;
    exp = EXP_PER_LEVEL * levelSum * periods;
    double drawn =
        game.random->lowRnd(0.25 * static_cast<double>(periods), 0.5 * static_cast<double>(periods));
    items = static_cast<std::int64_t>(std::floor(drawn));
}

void OfflineEarn::show() {
    ++shows;
    // A panel that is still open pays what it showed before the new sums replace it.
    if (!hidden) payOut();
    calculate();
    if (gold <= 0) {
        hide();
        return;
    }
    holder->removeFromParent();
    Game& game = *player->director->game;
    if (game.layer && game.layer->ui) game.layer->ui->addChild(holder);
    hidden = false;
    holder->touchable = true;
    fillTexts();
}

void OfflineEarn::fillTexts() {
    Director& director = *player->director;
    int dungeon = player->getLastDungeonIndex();
    timeTxt->text = NumberText::ezMinutes(static_cast<double>(minutes));
    expTxt->text = NumberText::ezNum(static_cast<double>(exp));
    goldTxt->text = NumberText::ezNum(static_cast<double>(gold));
    ItemTier tier = itemTier(items);
    itemsTxt->text = NumberText::ezNum(static_cast<double>(tier.count));
    itemsTxt->color = 0xFFFFFF;
    const nlohmann::json* data = director.game->json;
    if (data && data->contains("RarityColors") && (*data)["RarityColors"].is_object()) {
        const nlohmann::json& colors = (*data)["RarityColors"];
        auto it = colors.find(tier.rarity);
        if (it != colors.end() && it->is_number_unsigned()) itemsTxt->color = it->get<std::uint32_t>();
    }
    bossTxt->text = DisplayNames::upper(director.dungeonField(dungeon, "bossName"));
    bossLineTxt->text = "AWAITS IN " + DisplayNames::upper(director.dungeonField(dungeon, "name"));
}

void OfflineEarn::payOut() {
    if (gold <= 0) return;
    player->gold().add(static_cast<double>(gold));
    // The heroes' experience counters are whole numbers of their own width: what would run
    // past them is not given.
    std::int64_t room = INT_MAX;
    for (const auto& hero : player->heroes)
        if (hero->active) room = std::min<std::int64_t>(room, INT_MAX - std::max(0, hero->experience));
    std::int64_t given = std::min(exp, room);
    if (given > 0) player->roster().getExperience(static_cast<int>(given));
    // Reward items go to the bag's free cells; the rest are paid as gold in one sum.
    int freeCells = 0;
    for (int row = 0; row < Inventory::ROWS; ++row)
        for (int column = 0; column < Inventory::COLUMNS; ++column) {
            auto view = player->inventory().viewAt(column, row);
            if (!view || view->isEmpty()) ++freeCells;
        }
    player->wallet().getRewardItems(static_cast<int>(std::min<std::int64_t>(items, INT_MAX)), freeCells);
    gold = exp = items = 0;
}

void OfflineEarn::hide() {
    hidden = true;
    holder->touchable = false;
    payOut();
    Director& director = *player->director;
    if (director.tooltipList.size() < 2) director.levelManager->showBaseTooltips();
}

void OfflineEarn::doubleGold() {
    gold *= 2;
    hide();
}

void OfflineEarn::touch(TouchEvent& event, bool doubling) {
    Director& director = *player->director;
    director.ui->infoBox->hide(1);
    if (event.phase != TOUCH_BEGAN) return;
    event.stopPropagation();
    if (hidden) return;
    director.game->soundManager->sfx("button");
    if (!doubling) {
        hide();
        return;
    }
    AdOffer& offer = *director.ui->adOffer;
    if (director.game->settings->isMobile) {
        offer.isDoubleGold = true;
        offer.accept();
    } else {
        doubleGold();
    }
}

void OfflineEarn::update() {
    Director& director = *player->director;
    bool available = director.ui && director.ui->adOffer && director.ui->adOffer->offerAvailable;
    doubleBtn->alpha = available ? 1 : 0;
    doubleBtn->touchable = available;
    holder->alpha += ((hidden ? 0 : 1) - holder->alpha) * EASE;
    const std::string& state = director.state;
    holder->visible =
        state != Director::STATE_MENU && state != Director::STATE_LOGIN && state != Director::STATE_PAUSE;
}
