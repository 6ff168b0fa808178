/*
 * Shows the gem balance as a counter that rolls towards the real amount. add and setAmount change
 * amount and call update, which moves easeAmount a step, rewrites the text and sets the visibility
 * again.
 */
#include "player/Gems.h"

#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "interface/QuestManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "player/Gold.h"
#include "player/Player.h"

Gems::Gems(Player* owner) : player(owner) {
    Game& game = *player->director->game;
    holder = std::make_shared<Container>();
    holder->x = Gold::LEFT + RIGHT_OF_WALLET;
    holder->y = Gold::TOP;
    bg = game.imagePool->getImage("bgGems");
    // A missing picture is replaced by an empty image, so the lines below can use bg unchecked.
    if (!bg) bg = std::make_shared<Image>(nullptr);
    bg->visible = true;
    bg->touchable = false;
    holder->addChild(bg);
    amountTxt = std::make_shared<TextField>(70, 20, "0", Gold::FONT, Gold::FONT_SIZE, Gold::TEXT_COLOR);
    amountTxt->hAlign = HAlign::Left;
    amountTxt->x = 24;
    amountTxt->y = 2;
    amountTxt->touchable = false;
    holder->addChild(amountTxt);
    holder->visible = false;
    if (game.layer && game.layer->ui) game.layer->ui->addChild(holder);
}

Gems::~Gems() {
    holder->removeFromParent();
}

void Gems::add(double value) {
    // A NaN would make the max below yield 0 and wipe out the balance.
    if (std::isnan(value)) return;
    amount = std::max(0.0, amount + value);
    update();
}

void Gems::setAmount(double value) {
    if (std::isnan(value)) return;
    amount = value;
    update();
}

bool Gems::shown() const {
    const std::string& state = player->director->state;
    // The quests are built after the gems; until then the story gate counts as active.
    bool lootGem = !player->questsOrNull() || player->quests().isActive("lootGem");
    // Tests the real amount, not the eased one, so the counter vanishes at once when the balance
    // reaches 0.
    return player->resetLevel > 0 && !lootGem && amount != 0 && state != Director::STATE_LOGIN &&
           state != Director::STATE_MENU && state != Director::STATE_PAUSE;
}

void Gems::update() {
    if (easeAmount != amount) {
        // A quarter of the gap per call: from 0 to 100 it shows 25, then 43.75. The snap below
        // 0.01 ends the approach, after which the text is left alone.
        easeAmount += (amount - easeAmount) / 4;
        if (std::abs(amount - easeAmount) < 0.01) easeAmount = amount;
        amountTxt->text = NumberText::ezNum(easeAmount);
    }
    holder->visible = shown();
}
