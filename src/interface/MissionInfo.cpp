/*
 * Fills and animates the box that details the selected mission. show() copies the mission's texts
 * into the fields and restarts the fade, setProgress() rewrites the badge as events are counted,
 * and update() applies the `hidden` flag and eases the box into place. The mission is held weakly,
 * so the box never keeps a finished one alive. Pressing the reward bar asks for confirmation and
 * then removes the mission.
 */
#include "interface/MissionInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "base/ImagePool.h"
#include "base/NumberText.h"
#include "interface/Confirm.h"
#include "interface/Mission.h"
#include "interface/MissionManager.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"

MissionInfo::MissionInfo(MissionManager* owner) : manager(owner) {
    Game& game = *manager->director->game;
    holder = std::make_shared<Container>();
    holder->visible = false;
    holder->alpha = 0;
    rewardBg = game.imagePool->picture("bgMissionReward");
    rewardTxt = std::make_shared<TextField>(110, 20, "", "16bfZX", 16, Mission::TITLE_COLOR);
    rewardTxt->hAlign = HAlign::Left;
    rewardTxt->x = 6;
    rewardTxt->touchable = false;
    descriptionBg = game.imagePool->picture("bgMissionDescription");
    // The parts are placed from each other's sizes, so the order here matters: the description
    // overlaps the reward bar by 3 pixels (a bar 20 high puts it at 17), and the badge is centred
    // on the description's lower edge.
    descriptionBg->y = std::max(0.0, rewardBg->height() - 3);
    descriptionTxt = std::make_shared<TextField>(120, 40, "", "04b03_8", 8, 0xFFFFFF);
    descriptionTxt->y = descriptionBg->y + 2;
    descriptionTxt->touchable = false;
    progressionBg = game.imagePool->picture("bgMissionProgression");
    progressionBg->x = std::round((120 - progressionBg->width()) / 2);
    progressionBg->y = descriptionBg->y + descriptionBg->height() - std::round(progressionBg->height() / 2);
    progressionTxt = std::make_shared<TextField>(22, 10, "", "04b03_8", 8, 0xFFFFFF);
    progressionTxt->x = progressionBg->x + std::round((progressionBg->width() - 22) / 2);
    progressionTxt->y = progressionBg->y + std::round((progressionBg->height() - 10) / 2);
    progressionTxt->touchable = false;
    for (const auto& part : std::initializer_list<std::shared_ptr<DisplayObject>>{
             descriptionBg, descriptionTxt, rewardBg, rewardTxt, progressionBg, progressionTxt}) {
        holder->addChild(part);
    }
    rewardBg->onTouch([this](TouchEvent& touch) { onReward(touch); });
}

void MissionInfo::show(const std::shared_ptr<Mission>& mission) {
    target = mission;
    hadTarget = true;
    holder->alpha = 0;
    // Starts 6 pixels above the resting place: 134, then 135.8 after the first update, closing in
    // on 140.
    holder->y = REST_Y - DROP;
    hidden = false;
    const MissionRecord& record = mission->data;
    bool rewarded = record.reward.has_value();
    rewardBg->visible = rewardTxt->visible = rewarded;
    if (rewarded) rewardTxt->text = NumberText::ezNum(*record.reward) + " GOLD";
    std::string description = record.description;
    std::transform(description.begin(), description.end(), description.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    descriptionTxt->text = description;
    bool counted = record.progression.has_value();
    progressionBg->visible = progressionTxt->visible = counted;
    if (counted) setProgress(std::to_string(mission->progress) + "/" + std::to_string(*record.progression));
}

void MissionInfo::hide() {
    // The holder leaves the screen at the next update(), which reads this flag.
    hidden = true;
    if (auto selected = manager->hoveredMission.lock()) selected->hovered = false;
}

void MissionInfo::setProgress(const std::string& text) {
    progressionTxt->text = text;
}

void MissionInfo::onReward(TouchEvent& event) {
    if (event.phase != TOUCH_BEGAN) return;
    event.stopPropagation();
    if (hidden) return;
    // Captured at the press, so the answer concerns the mission shown then, even if the box has
    // since moved to another. If that mission has been freed meanwhile, the answer does nothing.
    std::weak_ptr<Mission> shown = target;
    manager->director->ui->confirm->show("Decline mission?", [shown] {
        if (auto mission = shown.lock()) mission->remove();
    });
}

void MissionInfo::update() {
    holder->visible = !hidden;
    rewardBg->touchable = !hidden;
    // Before the first show() the box keeps its alpha of 0. Afterwards the easing runs on even
    // while hidden, which does no harm to the next fade since show() resets both values.
    if (!hadTarget) return;
    holder->alpha += (1 - holder->alpha) * 0.3;
    holder->x = 0;
    holder->y += (REST_Y - holder->y) * 0.3;
}
