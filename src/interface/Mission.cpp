/*
 * Keeps one mission's count and its row on screen. The manager hands each game event to event(),
 * which counts those that matches() accepts and calls complete() once the target is met;
 * complete() unlists the mission, then pays for it. A touch makes the mission the manager's
 * selection and fills the shared detail box. build() must run before update(), because it creates
 * the row and background that update() moves.
 */
#include "interface/Mission.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/DisplayNames.h"
#include "base/ImagePool.h"
#include "interface/Confirm.h"
#include "interface/DialogueManager.h"
#include "interface/MissionInfo.h"
#include "interface/MissionManager.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "platform/runtime/Log.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "player/Wallet.h"

namespace {

// Strict: a text argument matches only a text, a number only a number.
bool argumentIs(const std::any& value, const nlohmann::json& wanted) {
    if (wanted.is_string()) {
        const std::string& text = wanted.get_ref<const std::string&>();
        if (const auto* s = std::any_cast<std::string>(&value)) return *s == text;
        if (const auto* c = std::any_cast<const char*>(&value)) return *c && text == *c;
        return false;
    }
    if (!wanted.is_number()) return false;
    // Numbers meet as doubles, so an int 10 equals a JSON 10 or 10.0. A value of another type,
    // such as unsigned or float, matches nothing.
    double number = wanted.get<double>();
    if (const auto* i = std::any_cast<int>(&value)) return *i == number;
    if (const auto* l = std::any_cast<long>(&value)) return static_cast<double>(*l) == number;
    if (const auto* d = std::any_cast<double>(&value)) return *d == number;
    return false;
}

}  // namespace

Mission::Mission(MissionManager* owner, MissionRecord record) : manager(owner), data(std::move(record)) {}

Mission::~Mission() {
    if (row) row->removeFromParent();
}

void Mission::build() {
    Game& game = *manager->director->game;
    row = std::make_shared<Container>();
    bg = game.imagePool->getImage("bgMission");
    if (!bg) bg = std::make_shared<Image>(nullptr);
    bg->name = "bgMission";
    row->addChild(bg);
    // Two lines tall, so that a long title wraps inside its row instead of being cut.
    titleTxt = std::make_shared<TextField>(TITLE_WIDTH, TITLE_HEIGHT, DisplayNames::upper(data.title),
                                           "16bfZX", 16, TITLE_COLOR);
    titleTxt->y = TITLE_TOP;
    titleTxt->touchable = false;
    row->addChild(titleTxt);
    row->alpha = 0;
    // Weak, because the mission owns bg and bg holds this callback: a shared pointer here would
    // form a cycle and the mission would never be freed. It also needs a shared_ptr to own the
    // mission already, so build() cannot run from the constructor.
    std::weak_ptr<Mission> self = weak_from_this();
    bg->onTouch([self](TouchEvent& touch) {
        if (auto mission = self.lock()) mission->touch(touch);
    });
    manager->rows->addChild(row);
}

bool Mission::matches(const std::string& type, const EventArgs* args) const {
    if (type != data.event) return false;
    // Without an argument list the type alone decides. A list that is present but empty fails when
    // the mission asks for an argument.
    if (!args || !data.eventArg) return true;
    return std::any_of(args->begin(), args->end(),
                       [this](const std::any& value) { return argumentIs(value, *data.eventArg); });
}

void Mission::event(const std::string& type, const EventArgs* args) {
    if (!matches(type, args)) return;
    ++progress;
    if (manager->hoveredMission.lock().get() == this)
        manager->info->setProgress(std::to_string(progress) + "/" +
                                   std::to_string(data.progression.value_or(1)));
    // Without a progression the first matching event completes the mission; with a progression of
    // 5 the fifth does.
    if (!data.progression || progress >= *data.progression) complete();
}

void Mission::complete() {
    // Held: removing takes the list's reference.
    std::shared_ptr<Mission> keep = shared_from_this();
    Director& director = *manager->director;
    director.game->platform.log().line("MISSION COMPLETED: " + data.title);
    // Unlisted before the payout, so whatever the payout sets off no longer finds this mission in
    // the list.
    remove();
    if (data.reward) director.player->wallet().getGold(*data.reward);
    if (!director.dialogueManager->inProgress) {
        if (Hero* hero = director.player->roster().fastestHero()) hero->say("MISSION*COMPLETED!");
    }
    manager->pulse();
}

void Mission::remove() {
    auto& list = manager->list;
    auto it = std::find_if(list.begin(), list.end(),
                           [this](const std::shared_ptr<Mission>& m) { return m.get() == this; });
    if (it == list.end()) return;
    // Keeps the mission alive past the erase, which may drop the last other reference while
    // `manager` is still to be read below.
    std::shared_ptr<Mission> keep = *it;
    if (row) row->removeFromParent();
    list.erase(it);
    manager->setPages();
}

void Mission::touch(TouchEvent& event) {
    if (event.phase != TOUCH_BEGAN) return;
    event.stopPropagation();
    if (!manager->director->ui->confirm->hidden) return;
    hovered = true;
    std::shared_ptr<Mission> previous = manager->hoveredMission.lock();
    if (previous && previous.get() != this) previous->hovered = false;
    if (previous.get() != this) {
        manager->hoveredMission = weak_from_this();
        manager->info->show(shared_from_this());
    }
}

void Mission::update(int index) {
    // The slot on the current page, three rows to a page: index 4 is slot 1 on page 2 (4 - 3), but
    // 4 on page 1 and so hidden.
    int k = index - 3 * (manager->page - 1);
    hidden = k < 0 || k > 2;
    row->visible = !hidden;
    bg->touchable = !hidden;
    // Staggers the fade after the manager resets its tick: slot 0 waits through tick 4, slot 1
    // through 8, slot 2 through 12.
    if (manager->tick <= (std::abs(k) + 1) * 4) {
        row->alpha = 0;
        return;
    }
    // A hidden row heads for the slot it has on its own page, so index 4 waits at 44 and is in
    // place when its page comes up.
    double targetY = hidden ? (index % 3) * ROW_HEIGHT : k * ROW_HEIGHT;
    row->x += (0 - row->x) * 0.3;
    row->y += (targetY - row->y) * 0.3;
    row->alpha += ((hidden ? 0 : 1) - row->alpha) * 0.3;
    bg->alpha = hovered ? 1 : 0.8;
}
