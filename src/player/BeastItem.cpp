/*
 * Keeps one beast's level, scaled record and grid card in step. Level changes go through levelUp,
 * which rebuilds data from the untouched row and rewrites the label. A tap flips active and
 * reports to the Beastmaster, which holds the list of active beasts and may switch another one
 * off. The per-frame update then eases the card towards its selected, scrolled and visible state.
 */
#include "player/BeastItem.h"

#include <algorithm>
#include <cctype>

#include "app/Director.h"
#include "app/Game.h"
#include "base/Balance.h"
#include "base/DisplayNames.h"
#include "base/Geometry.h"
#include "base/ImagePool.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/Beastmaster.h"
#include "player/Player.h"

namespace {

std::shared_ptr<Image> pictureOf(Game& game, const std::string& name) {
    std::shared_ptr<Image> image = game.imagePool->getImage(name);
    // An unknown texture yields an empty image, so the card code can use the result without a null
    // check.
    if (!image) image = std::make_shared<Image>(nullptr);
    image->visible = true;
    return image;
}

constexpr double CENTRE_X = BeastItem::COLUMN_WIDTH / 2;
constexpr double CENTRE_Y = 30;

}  // namespace

BeastItem::BeastItem(Beastmaster& owner, const nlohmann::json& monsterRow, int startLevel, int place)
    : manager(owner), level(std::max(0, startLevel)), index(place), row(monsterRow) {
    // Needs row and level, which the initializer list has set by now.
    rebuild();
    Game& game = *manager.player->director->game;
    holder = std::make_shared<Container>();
    int column = index % Beastmaster::COLUMNS;
    holder->x = column * COLUMN_WIDTH;
    // Only a card in the first column makes a plate; for the others the pointer stays null.
    if (column == 0) {
        plate = pictureOf(game, "beastmaster/beast");
        plate->touchable = false;
        plate->scaleX = plate->scaleY = 2;
        holder->addChild(plate);
    }
    std::string texture =
        "enemies/" + row.value("dungeon", std::string()) + "/" + row.value("id", std::string());
    picture = pictureOf(game, texture);
    picture->name = "beast";
    Geometry::centerImage(*picture);
    picture->x = CENTRE_X;
    picture->y = CENTRE_Y;
    picture->scaleX = picture->scaleY = PICTURE_SCALE;
    picture->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent); });
    select = pictureOf(game, "beastmaster/select");
    Geometry::centerImage(*select);
    select->x = CENTRE_X;
    select->y = CENTRE_Y;
    select->alpha = 0;
    select->touchable = false;
    holder->addChild(select);
    holder->addChild(picture);
    levelTxt = std::make_shared<TextField>(COLUMN_WIDTH, 10, "", SMALL_FONT, 8, 0xFFFFFF);
    levelTxt->y = 56;
    levelTxt->touchable = false;
    holder->addChild(levelTxt);
    nameTxt = std::make_shared<TextField>(
        COLUMN_WIDTH, 18, DisplayNames::upper(row.value("name", std::string())), FONT, 16, 0xFFFFFF);
    nameTxt->y = 64;
    nameTxt->touchable = false;
    holder->addChild(nameTxt);
    if (manager.grid) manager.grid->addChild(holder);
    updateLabel();
    update();
}

BeastItem::~BeastItem() {
    // The touch handler captures this, and the shared picture can outlive the card, so the handler
    // has to go first.
    picture->removeEventListeners(EVENT_TOUCH);
    holder->removeFromParent();
}

int BeastItem::uid() const {
    return row.value("uid", 0);
}

void BeastItem::rebuild() {
    // Scaling starts from the original row, not from data, so repeated level-ups do not compound.
    data = Balance::beastLevelUp(row, level);
    data["isEnemy"] = true;
}

void BeastItem::activate() {
    active = true;
    manager.activated(*this);
}

void BeastItem::deactivate() {
    active = false;
    manager.deactivated(*this);
}

void BeastItem::levelUp(int amount) {
    if (amount <= 0) return;
    int cap = manager.levelCap();
    long long raised = static_cast<long long>(level) + amount;
    // With cap 20, level 8 plus 5 gives 13, 18 plus 5 stops at 20, and a level of 25 stays 25. The
    // 64-bit sum keeps a huge amount from overflowing.
    level = raised >= cap ? std::max(level, cap) : static_cast<int>(raised);
    rebuild();
    updateLabel();
}

void BeastItem::updateLabel() {
    levelTxt->text = level >= manager.levelCap() ? "LEVEL MAX" : "LEVEL " + std::to_string(level);
}

void BeastItem::remove() {
    // The roster's list owns this object, so it may be destroyed during the call; touch no member
    // afterwards.
    manager.removeBeast(*this);
}

void BeastItem::touch(TouchEvent& event) {
    InfoBox& info = *manager.player->director->ui->infoBox;
    if (event.phase == TOUCH_HOVER) {
        hovered = true;
        info.show(data);
        return;
    }
    if (event.phase == TOUCH_OUT) {
        hovered = false;
        info.hide(5);
        return;
    }
    if (event.phase != TOUCH_BEGAN) return;
    event.stopPropagation();
    active ? deactivate() : activate();
    // Sets the enlarged size only; update shrinks the picture back by 30% of the remaining
    // difference each frame.
    picture->scaleX = picture->scaleY = POP_SCALE;
}

void BeastItem::update() {
    select->alpha += ((active ? 1 : 0) - select->alpha) * 0.3;
    picture->scaleX += (PICTURE_SCALE - picture->scaleX) * 0.3;
    picture->scaleY = picture->scaleX;
    // The integer division gives the row, so cards of one row share the same height; scrolling
    // shifts them up by a share of maxScroll.
    double top = (index / Beastmaster::COLUMNS) * manager.rowHeight - manager.scrollRatio * manager.maxScroll;
    holder->y = top;
    bool inView = top >= -0.5 && top <= (Beastmaster::VISIBLE_ROWS - 1) * manager.rowHeight + 0.5;
    holder->alpha += ((inView ? 1 : 0) - holder->alpha) * 0.3;
    // A card that leaves the view stays visible while it fades: from alpha 1 it drops below 0.05
    // on the ninth frame. It stops taking touches at once.
    holder->visible = inView || holder->alpha >= 0.05;
    holder->touchable = inView;
}
