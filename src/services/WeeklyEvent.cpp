#include "services/WeeklyEvent.h"

#include <cmath>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "base/Balance.h"
#include "base/DisplayNames.h"
#include "base/Embed.h"
#include "base/Geometry.h"
#include "base/ImagePool.h"
#include "base/ItemRecord.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "base/Records.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/clock/Clock.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "platform/runtime/Log.h"
#include "player/Beastmaster.h"
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/Roster.h"

using nlohmann::json;

namespace {

constexpr const char* BIG_FONT = "16bfZX";
constexpr const char* SMALL_FONT = "04b03_8";
constexpr double DAY_MS = 86'400'000;
constexpr double PANEL_WIDTH = 260;

std::vector<std::string> splitStars(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find('*'); at != std::string::npos; at = text.find('*', start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string field(const json& row, const char* name) {
    auto found = row.find(name);
    return found != row.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

WeeklyEvent::WeeklyEvent(Player* owner) : player(owner) {
    Game& game = *player->director->game;
    dayNum = dayNumberAt(game.platform.clock().nowMs());
    buildPanel();
    setData();
}

WeeklyEvent::~WeeklyEvent() {
    holder->removeEventListeners("touch");
    holder->removeFromParent();
}

int WeeklyEvent::eventIdFor(double day) {
    return static_cast<int>(std::floor(std::fmod(day / 7, 3) + 1));
}

int WeeklyEvent::weekIndexFor(double day) {
    return static_cast<int>(std::floor(day / 7));
}

double WeeklyEvent::dayNumberAt(std::int64_t millis) {
    return static_cast<double>(millis) / DAY_MS + 3;
}

int WeeklyEvent::rewardLevel(int r) {
    return static_cast<int>(std::floor(5 + r + r * r + 1.5 * r));
}

std::shared_ptr<TextField> WeeklyEvent::addText(double x, double y, double width, const std::string& font) {
    double height = font == BIG_FONT ? 20 : 10;
    auto text = std::make_shared<TextField>(width, height, "", font, -1, 0xFFFFFF);
    text->hAlign = HAlign::Left;
    text->x = x;
    text->y = y;
    text->touchable = false;
    holder->addChild(text);
    return text;
}

void WeeklyEvent::buildPanel() {
    Game& game = *player->director->game;
    holder = std::make_shared<Container>();
    holder->name = "weeklyEvent";
    holder->alpha = 0;
    holder->visible = false;
    holder->y = PANEL_TOP;
    bg = game.imagePool->getImage("weekly_event");
    if (!bg) bg = std::make_shared<Image>(nullptr);
    holder->addChild(bg);
    title = addText(40, 4, 177, BIG_FONT);
    title->hAlign = HAlign::Center;
    dungeonText = addText(10, 37, 120, BIG_FONT);
    heroesLine = addText(133, 37, 125, BIG_FONT);
    for (std::size_t i = 0; i < 2; ++i) modifierTexts[i] = addText(i == 0 ? 10 : 133, 68, 120, BIG_FONT);
    for (int n = 0; n < REWARDS; ++n) {
        auto i = static_cast<std::size_t>(n);
        rewardLines[i] = addText(80, 107 + 10 * n, 130, SMALL_FONT);
        checks[i] = game.imagePool->getImage("check_mark");
        if (!checks[i]) checks[i] = std::make_shared<Image>(nullptr);
        Geometry::centerImage(*checks[i]);
        checks[i]->x = 65;
        checks[i]->y = 113 + 10 * n;
        checks[i]->touchable = false;
        holder->addChild(checks[i]);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        int n = i == 0 ? 3 : 5;
        rewardPictures[i] = std::make_shared<Image>(nullptr);
        rewardPictures[i]->x = 212;
        rewardPictures[i]->y = i == 0 ? 108 : 152;
        rewardPictures[i]->onTouch([this, n](TouchEvent& touchEvent) { rewardTouch(n, touchEvent); });
        holder->addChild(rewardPictures[i]);
    }
    completedText = addText(70, 201, 120, SMALL_FONT);
    completedText->hAlign = HAlign::Center;
    help = game.imagePool->getImage("weekly_event_help");
    if (!help) help = std::make_shared<Image>(nullptr);
    help->y = 91;
    help->visible = false;
    help->touchable = false;
    holder->addChild(help);
    for (std::size_t i = 0; i < 2; ++i) {
        helpNames[i] = addText(12, 97 + 40 * static_cast<double>(i), 236, SMALL_FONT);
        helpDescriptions[i] = addText(12, 109 + 40 * static_cast<double>(i), 236, SMALL_FONT);
        helpNames[i]->visible = helpDescriptions[i]->visible = false;
    }
    holder->touchable = false;
    holder->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent); });
    game.layer->iap->addChild(holder);
}

void WeeklyEvent::setData() {
    Game& game = *player->director->game;
    Embed& embed = *game.embed;
    int id = eventIdFor(dayNum);
    weekIndex = weekIndexFor(dayNum);
    const json* row = embed.weeklyEvent.findFirst({"id"}, {id});
    data = row ? *row : json::object();
    game.platform.log().line("Day = " + NumberText::numberText(dayNum) +
                             " - EventId = " + std::to_string(id));
    const json* place = embed.dungeons.findFirst({"id"}, {field(data, "dungeon")});
    dungeon = place ? *place : json::object();
    const json* first = embed.modifiers.findFirst({"id"}, {field(data, "modifier1")});
    modifier1 = first ? *first : json::object();
    title->text = "WEEK OF THE " + DisplayNames::upper(field(data, "name"));
    dungeonText->text = DisplayNames::upper(field(dungeon, "name"));
    heroesLine->text = heroesText();
    modifierTexts[0]->text = DisplayNames::upper(field(modifier1, "name"));
    helpNames[0]->text = modifierTexts[0]->text;
    helpDescriptions[0]->text = DisplayNames::upper(field(modifier1, "description"));
    setSecondaryModifier();
    refreshRewards();
}

std::string WeeklyEvent::heroesText() const {
    const Embed& embed = *player->director->game->embed;
    std::vector<std::string> ids = splitStars(field(data, "heroes"));
    std::string text;
    for (std::size_t i = 0; i < ids.size() && i < 2; ++i) {
        const json* hero = embed.heroes.findFirst({"id"}, {ids[i]});
        if (i > 0) text += " OR ";
        text += DisplayNames::upper(hero ? field(*hero, "name") : ids[i]);
    }
    return text;
}

void WeeklyEvent::setSecondaryModifier() {
    Game& game = *player->director->game;
    std::vector<std::string> ids = splitStars(field(data, "modifier2"));
    double period = static_cast<double>(game.platform.clock().nowMs()) / PERIOD_MS;
    auto index = static_cast<std::size_t>(std::floor(std::fmod(period, static_cast<double>(ids.size()))));
    const json* row = game.embed->modifiers.findFirst({"id"}, {ids[std::min(index, ids.size() - 1)]});
    modifier2 = row ? *row : json::object();
    modifierTexts[1]->text = DisplayNames::upper(field(modifier2, "name"));
    helpNames[1]->text = modifierTexts[1]->text;
    helpDescriptions[1]->text = DisplayNames::upper(field(modifier2, "description"));
}

std::pair<std::string, std::string> WeeklyEvent::reward(int n) const {
    std::vector<std::string> parts = splitStars(field(data, ("reward" + std::to_string(n)).c_str()));
    return {parts[0], parts.size() > 1 ? parts[1] : "1"};
}

std::string WeeklyEvent::rewardText(int n) const {
    if (claimedRewards >= n) return "CLAIMED!";
    const Embed& embed = *player->director->game->embed;
    auto [id, count] = reward(n);
    if (count == "b") {
        const json* monster = embed.enemies.findFirst({"id"}, {id});
        return DisplayNames::upper(monster ? field(*monster, "name") : id);
    }
    const json* item = embed.items.findFirst({"id"}, {id});
    std::string name = DisplayNames::upper(item ? field(*item, "name") : id);
    int amount = std::atoi(count.c_str());
    return std::to_string(amount) + " " + name + (amount > 1 ? "S" : "");
}

void WeeklyEvent::refreshRewards() {
    Game& game = *player->director->game;
    for (int n = 1; n <= REWARDS; ++n) {
        auto i = static_cast<std::size_t>(n - 1);
        TextField& line = *rewardLines[i];
        Image& check = *checks[i];
        bool reached = completedRaids >= n;
        check.alpha = reached ? 1 : 0;
        line.color = reached ? REACHED_COLOR : OPEN_COLOR;
        if (claimedRewards >= n) {
            check.alpha = 0.5;
            line.color = CLAIMED_COLOR;
        }
        line.text = rewardText(n);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        auto [id, count] = reward(i == 0 ? 3 : 5);
        const json* item = count == "b" ? nullptr : game.embed->items.findFirst({"id"}, {id});
        std::shared_ptr<Image> picture =
            item ? game.imagePool->getImage("items/" + field(*item, "type") + "/" + id) : nullptr;
        rewardPictures[i]->setTexture(picture ? picture->texture() : nullptr);
        rewardPictures[i]->visible = picture != nullptr;
    }
    completedText->text = "COMPLETED RAIDS: " + std::to_string(completedRaids);
}

void WeeklyEvent::open() {
    setData();
    opened = true;
    holder->touchable = true;
}

void WeeklyEvent::close() {
    opened = false;
    isHelp = false;
    holder->touchable = false;
}

bool WeeklyEvent::hasModifier(const std::string& id) const {
    return field(modifier1, "id") == id || field(modifier2, "id") == id;
}

void WeeklyEvent::completeRaid() {
    ++completedRaids;
    refreshRewards();
}

void WeeklyEvent::claimRewards() {
    for (int n = 1; n <= REWARDS; ++n)
        if (completedRaids > n - 1 && claimedRewards < n) getReward(n);
    claimedRewards = completedRaids;
    refreshRewards();
}

void WeeklyEvent::getReward(int n) {
    Game& game = *player->director->game;
    int r = player->resetLevel;
    auto [id, count] = reward(n);
    if (count == "b") {
        if (const json* monster = game.embed->enemies.findFirst({"id"}, {id}))
            player->beastmaster().addToList(*monster, r * r * 5);
        return;
    }
    const json* row = game.embed->items.findFirst({"id"}, {id});
    if (!row) return;
    int amount = std::max(1, std::atoi(count.c_str()));
    json copy = Records::clone(*row);
    if (amount == 1) {
        copy["soulbound"] = true;
        copy["charges"] = 1;
        copy = Balance::itemLevelUp(copy, rewardLevel(r), r);
    }
    player->inventory().add(ItemRecord(copy), false, amount);
}

void WeeklyEvent::startRaid() {
    Director& director = *player->director;
    std::vector<std::string> ids = splitStars(field(data, "heroes"));
    bool ready = false;
    for (const std::string& id : ids) ready = ready || player->party().hasHero(id);
    close();
    if (ready) {
        director.enterDungeon(dungeon.value("number", 0), true);
        return;
    }
    if (Hero* hero = player->roster().fastestHero()) hero->say("Must add " + heroesText() + " TO*THE PARTY!");
    player->party().open();
}

void WeeklyEvent::touch(TouchEvent& event) {
    if (event.phase != "began" || !opened) return;
    InputManager& input = *player->director->game->input;
    input.updateTouchPosition(event);
    double below = input.globalY - holder->y;
    double right = input.globalX - holder->x;
    if (isHelp) {
        isHelp = false;
    } else if (below < 25 && right > 180) {
        close();
    } else if (below < 90) {
        isHelp = true;
    } else if (below < 194) {
        claimRewards();
    } else {
        startRaid();
    }
}

void WeeklyEvent::rewardTouch(int n, TouchEvent& event) {
    if (event.phase != "began" || !opened) return;
    event.stopPropagation();
    Game& game = *player->director->game;
    auto [id, count] = reward(n);
    json record;
    if (count == "b") {
        if (const json* monster = game.embed->enemies.findFirst({"id"}, {id})) record = *monster;
    } else if (const json* item = game.embed->items.findFirst({"id"}, {id})) {
        record = Balance::itemLevelUp(*item, rewardLevel(player->resetLevel), player->resetLevel);
        record["isItem"] = true;
    }
    if (record.is_object()) player->director->ui->infoBox->show(record);
}

json WeeklyEvent::save() const {
    return json::array({data.value("id", 0), completedRaids, claimedRewards, weekIndex});
}

void WeeklyEvent::load(const json& saved) {
    if (!saved.is_array() || saved.size() < 3) return;
    auto whole = [](const json& value) {
        return value.is_number() && std::isfinite(value.get<double>()) ? static_cast<int>(value.get<double>())
                                                                       : -1;
    };
    setData();
    if (whole(saved[0]) != data.value("id", 0)) return;
    // A record that names its week keeps its counts for that week only.
    if (saved.size() > 3 && whole(saved[3]) != weekIndex) return;
    int completed = whole(saved[1]), claimed = whole(saved[2]);
    if (completed < 0 || claimed < 0) return;
    completedRaids = completed;
    claimedRewards = std::min(claimed, completed);
    refreshRewards();
}

void WeeklyEvent::update() {
    const Director& director = *player->director;
    const ScreenManager& screen = *director.game->screen;
    holder->visible = holder->alpha > 0.05 && director.state != Director::STATE_PAUSE;
    if (opened) {
        holder->alpha += (1 - holder->alpha) * 0.3;
        holder->x = std::floor(screen.width * 0.5) - PANEL_WIDTH / 2;
    } else {
        holder->alpha += (0 - holder->alpha) * 0.3;
    }
    help->visible = isHelp;
    for (std::size_t i = 0; i < 2; ++i) helpNames[i]->visible = helpDescriptions[i]->visible = isHelp;
}
