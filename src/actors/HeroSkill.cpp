/*
 * Runs one skill from its button to its cast. conditionReached lets a matching trigger through
 * once the cooldown is over, activate casts the effect and restarts the cooldown, and update, run
 * once a frame, counts it down and animates the button. The cooldown field links these steps:
 * positive means waiting, 0 means just ready, -1 means ready and already shown. Levels shorten the
 * cooldown and are copied to the hero by keep, while purchases with points go through the parent
 * bar.
 */
#include "actors/HeroSkill.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "actors/AI.h"
#include "actors/Effect.h"
#include "actors/Hero.h"
#include "actors/HeroSkillsUI.h"
#include "base/Geometry.h"
#include "base/ImagePool.h"
#include "base/NumberText.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"

namespace {

constexpr const char* FONT = "16bfZX";
constexpr double SIZE = 16;
constexpr std::uint32_t GREY = 0x999999;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr double FIRE_SCALE = 1.75;
constexpr double POP_SCALE = 0.5;

// The cast to unsigned char is needed because toupper is undefined for negative char values, which
// bytes outside ASCII can be.
std::string upperCased(std::string line) {
    for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return line;
}

}  // namespace

HeroSkill::HeroSkill(Hero* owner, HeroSkillsUI* bar, nlohmann::json record, int place)
    : hero(owner), parent(bar), data(std::move(record)), index(place), holder(std::make_shared<Container>()) {
    WorldContext& w = hero->world();
    bg = w.pictures.getImage("bgItem");
    image = w.pictures.getImage("skills/" + id());
    cooldownTxt = std::make_shared<TextField>(bg->width(), bg->height(), "", FONT, SIZE, WHITE);
    holder->addChild(bg);
    holder->addChild(image);
    holder->addChild(cooldownTxt);
    Geometry::centerImage(*image);
    // Standing the picture at its own pivot keeps its unscaled corner at the holder's origin,
    // while the later pops scale it around the pivot.
    image->x = image->pivotX;
    image->y = image->pivotY;
    cooldownTxt->visible = false;
    holder->x = index * (bg->width() + BUTTON_GAP);
    holder->visible = false;
    // The button starts hidden and one background height down, the same state update gives a
    // closed skill, so it slides up on opening.
    holder->y = bg->height();
    HeroSkill* self = this;
    holder->onTouch([self](TouchEvent& touch) {
        WorldHud& hud = self->hero->world().hud;
        if (touch.phase == TOUCH_BEGAN || touch.phase == TOUCH_HOVER) {
            hud.skillTapped(*self);
            // Only a press is kept from handlers further up; a hover shows the skill and travels
            // on.
            if (touch.phase == TOUCH_BEGAN) touch.stopPropagation();
        } else if (touch.phase == TOUCH_OUT) {
            hud.skillLeft();
        }
    });
}

HeroSkill::~HeroSkill() {
    holder->removeFromParent();
}

// A missing field and one that is not a string both read as empty, so callers test for emptiness
// instead of catching errors.
std::string HeroSkill::text(const char* key) const {
    auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string HeroSkill::id() const {
    return text("id");
}
std::string HeroSkill::condition() const {
    return text("condition");
}

bool HeroSkill::upgraded() const {
    bool upgradeable = data.value("upgradeable", false);
    return upgradeable && !text("nameUpgraded").empty() && hero->hasModule(hero->id + "Skill");
}

std::string HeroSkill::name() const {
    return upgraded() ? text("nameUpgraded") : text("name");
}
std::string HeroSkill::description() const {
    std::string better = text("descriptionUpgraded");
    return upgraded() && !better.empty() ? better : text("description");
}
std::string HeroSkill::effectId() const {
    return upgraded() ? text("effectUpgraded") : text("effect");
}

bool HeroSkill::isOpen() const {
    // Place 0 opens at hero level 10 and place 1 at level 20.
    return hero->level >= (index + 1) * OPEN_STEP;
}

void HeroSkill::conditionReached(const std::string& reached) {
    if (reached == condition() && cooldown <= 0) activate();
}

void HeroSkill::activate() {
    if (!isOpen()) return;
    image->scaleX = image->scaleY = FIRE_SCALE;
    if (hero->ai) hero->ai->speak(upperCased(name()) + "!");
    Effect::castOnce(*hero, effectId(), level);
    // The fraction is cut off: a base of 50 at level 5 gives 47.5 and stores 47.
    cooldown = static_cast<int>(getCooldown());
}

// A forced amount below zero adds nothing. Without force the amount is only a limit handed to the
// bar, which chooses the skill that gains each level.
void HeroSkill::upgrade(int amount, bool force) {
    if (force) {
        level += std::max(0, amount);
        keep();
        return;
    }
    parent->spend(amount);
}

double HeroSkill::getCooldown() const {
    double base = data.value("cooldown", 0.0);
    // A base of 600 at level 25 gives 450; from level 100 on the subtraction leaves nothing and
    // the minimum of 3 holds.
    return std::max(double(MIN_COOLDOWN), base - base * level / 100);
}

void HeroSkill::keep() {
    if (index >= 0 && index < 2) hero->skillLevels[index] = level;
}

int HeroSkill::upgradeCost() const {
    // Levels cost 1, 3, 5 and so on, so reaching level 3 from 0 takes 9 points.
    return 2 * level + 1;
}

void HeroSkill::showCooldown() {
    --cooldown;
    image->alpha += (0.4 - image->alpha) * 0.3;
    bg->alpha = image->alpha;
    image->color = GREY;
    cooldownTxt->visible = true;
    // From 60 frames up the text is rounded to whole units of 60 frames, below that to tenths: 150
    // shows 3, and 45 shows 0.8.
    cooldownTxt->text = cooldown >= 60 ? NumberText::numberText(std::round(cooldown / 60.0))
                                       : NumberText::numberText(std::round(cooldown / 6.0) / 10);
}

void HeroSkill::showReady() {
    // Moving on to -1 makes the pop play once per recovery; a cooldown reset to 0 from outside
    // plays it again.
    if (cooldown == 0) {
        image->scaleX = image->scaleY = POP_SCALE;
        cooldown = -1;
    }
    image->color = WHITE;
    bg->alpha = 1;
    cooldownTxt->visible = false;
    image->alpha += (1 - image->alpha) * 0.3;
}

void HeroSkill::update() {
    // Each frame closes 40 percent of the gap to full size, so a cast at 1.75 goes to 1.45, then
    // 1.27. This runs before showReady, so a fresh pop is left at 0.5 for its first frame.
    image->scaleX += (1 - image->scaleX) * 0.4;
    image->scaleY = image->scaleX;
    // The early return also freezes the cooldown while the skill is closed.
    if (!isOpen()) {
        holder->visible = false;
        holder->y = bg->height();
        return;
    }
    holder->y += (BUTTON_RISE - holder->y) * 0.2;
    holder->visible = true;
    if (cooldown > 0) {
        showCooldown();
    } else {
        showReady();
    }
}
