/*
 * Turns touches and keys that reach the display root into game actions. Touches and ordinary keys
 * come through listeners on the root, while the back key is taken earlier by an interceptor on the
 * engine, if there is one. A press and its release arrive as separate events, so two pieces of
 * state link them: uiWasOpened tells the release of the back key that its press was already used,
 * and pressed tells the release of a slot key that it was held.
 */
#include "app/InputManager.h"

#include "app/Director.h"
#include "app/Game.h"
#include "base/LayerManager.h"
#include "interface/Battlelog.h"
#include "interface/Confirm.h"
#include "interface/DungeonSelect.h"
#include "interface/InfoBox.h"
#include "interface/MissionManager.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyboardEvent.h"
#include "platform/engine/TouchEvent.h"
#include "player/AscendedWisdom.h"
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/GodHand.h"
#include "player/Gold.h"
#include "player/HeroPortraits.h"
#include "player/IdleRaid.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/LootFilter.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "services/AdOffer.h"
#include "services/AdVideo.h"
#include "services/GodPowers.h"
#include "services/Offerwall.h"
#include "services/OfflineEarn.h"
#include "services/Shop.h"
#include "services/WeeklyEvent.h"

namespace {

// The name is more than a label: it is the key into pressed, keyDown and keyUp branch on it, and
// for the slots its digit gives the slot number.
struct KeyButton {
    const char* name;
    std::uint32_t keyCode;
};

// The keyboard buttons by name; "1" to "4" are the quick slots.
constexpr KeyButton KEY_BUTTONS[] = {
    {"a", InputManager::KEY_QUICK_SELL},     {"d", InputManager::KEY_COMBINATOR},
    {"1", InputManager::KEY_SLOT_FIRST},     {"2", InputManager::KEY_SLOT_FIRST + 1},
    {"3", InputManager::KEY_SLOT_FIRST + 2}, {"4", InputManager::KEY_SLOT_FIRST + 3},
};

}  // namespace

InputManager::InputManager(Game* game) : game(game) {
    for (const KeyButton& button : KEY_BUTTONS) pressed[button.name] = false;
    game->root->addEventListener("touch",
                                 [this](Event& event) { onRootTouch(static_cast<TouchEvent&>(event)); });
    for (const char* type : {"keyDown", "keyUp"}) {
        game->root->addEventListener(type,
                                     [this](Event& event) { onRootKey(static_cast<KeyboardEvent&>(event)); });
    }
    if (game->engine) {
        game->engine->setKeyInterceptor([this](KeyboardEvent& key) {
            // Other keys pass through untouched and go on to the normal key events. The back key
            // is stopped here, so its default action does not run.
            if (key.keyCode != BACK_KEY) return;
            key.preventDefault();
            key.stopPropagation();
            onBackKey(key.type == "keyDown");
        });
    }
}

void InputManager::updateTouchPosition(const TouchEvent& touch) {
    if (!touch.target) return;
    globalX = static_cast<int>(touch.globalX);
    globalY = static_cast<int>(touch.globalY);
}

void InputManager::onRootTouch(TouchEvent& touch) {
    game->director->player->idleRaid().stopIdle();
    if (touch.target) updateTouchPosition(touch);
    if (touch.phase == "began") {
        touchDown(touch);
    } else if (touch.phase == "ended") {
        UI& ui = *game->director->ui;
        // The local copy holds the item while drop runs, even if dropping clears draggedItem.
        if (auto dragged = ui.draggedItem) dragged->drop();
        game->director->player->lootFilter().release();
        mouseDown = false;
    }
}

void InputManager::touchDown(TouchEvent& touch) {
    Director& director = *game->director;
    mouseDown = true;
    director.click();
    // Only a picture with an empty name counts as empty ground. On the title screen a tap closes
    // nothing.
    if (touch.target && director.state != Director::STATE_MENU && touch.target->name.empty()) {
        emptyClick();
    }
    // The pause layer must have faded in past 0.3 before a touch resumes, so a tap right after
    // pausing does not end the pause at once.
    if (director.state == Director::STATE_PAUSE && game->layer->pause->alpha > 0.3) {
        game->resume();
    }
}

// The panels both the empty tap and the back key close, in their order.
void InputManager::closePanels() {
    Player& player = *game->director->player;
    UI& ui = *game->director->ui;
    ui.infoBox->hide();
    ui.godPowers->close();
    ui.adOffer->close();
    player.inventory().close();
    player.portraits().closeAllPortraits();
    player.gold().fold();
    player.combinator().close();
    player.party().close();
    player.lootFilter().close();
    player.shop().close();
    player.beastmaster().close();
    player.beastmaster().cancelBox();
    player.godHand().cancelItemTarget();
}

// The lighter of the two ways to close: the offline earnings, the battle log, the weekly event and
// the dungeon choice stay up, and only closeForBackKey closes those. Game also calls it when the
// hub is entered after the login.
void InputManager::emptyClick() {
    closePanels();
    game->director->player->ascendedWisdom().close();
    game->director->missionManager->close();
}

void InputManager::closeForBackKey() {
    closePanels();
    Director& director = *game->director;
    Player& player = *director.player;
    player.offlineEarn().hide();
    player.battlelog().hide();
    director.missionManager->close();
    player.weeklyEvent().close();
    director.ui->dungeonSelect->close();
}

// Handles press and release separately. In the hub with a panel open, the press closes it and sets
// uiWasOpened, and the release only clears that flag. With nothing open the press does nothing,
// and the release asks whether to exit.
void InputManager::onBackKey(bool down) {
    const std::string& state = game->director->state;
    if (down && closeWebPage()) return;
    if (!down) {
        if (uiWasOpened) {
            uiWasOpened = false;
        } else if (state == Director::STATE_HUB || state == Director::STATE_MENU) {
            askExit();
        }
        return;
    }
    // A consumable waiting for its record is called off first, in "wait" too.
    if (game->director->player->godHand().cancelItemTarget()) {
        uiWasOpened = true;
        return;
    }
    // There is no return after closing, so in a dungeon the same press also pauses the game. state
    // is a reference, so the checks below see the current value.
    if (game->director->ui->anythingOpened()) {
        closeForBackKey();
        uiWasOpened = true;
    }
    if (state == Director::STATE_PAUSE) {
        game->resume();
    } else if (state == Director::STATE_MENU) {
        askExit();
    } else if (state == Director::STATE_DUNGEON) {
        game->pause();
    }
}

// The question is answered later through the callback. In a run without an engine, agreeing has no
// effect.
void InputManager::askExit() {
    game->director->ui->confirm->show(EXIT_QUESTION, [this] {
        if (game->engine) game->engine->quit();
    });
}

void InputManager::onRootKey(KeyboardEvent& key) {
    if (key.keyCode == BACK_KEY) {
        if (key.type == "keyUp") key.stopPropagation();
        return;
    }
    bool down = key.type == "keyDown";
    for (const KeyButton& button : KEY_BUTTONS) {
        if (button.keyCode != key.keyCode) continue;
        if (down) {
            keyDown(button.name);
        } else {
            keyUp(button.name);
        }
        // Updated after the shortcut has run, because keyUp reads the old value to learn whether
        // the key was held.
        pressed[button.name] = down;
    }
}

void InputManager::keyDown(const std::string& button) {
    Player& player = *game->director->player;
    if (button == "a") {
        player.inventory().quickSellAlpha = 1;
    } else if (button == "d") {
        Combinator& combinator = player.combinator();
        if (combinator.hidden) return;
        if (combinator.opened) {
            combinator.close();
        } else {
            combinator.open();
        }
    } else {
        // The digit becomes a position in a grid two wide: "2" gives slot 1 and grab(1, 0), "3"
        // gives slot 2 and grab(0, 1), "4" gives slot 3 and grab(1, 1).
        int slot = button[0] - '1';
        player.quickSlots().grab(slot % 2, slot / 2);
    }
}

void InputManager::keyUp(const std::string& button) {
    Player& player = *game->director->player;
    if (button == "a") {
        // While quick sell is switched on, the release leaves the button at full strength.
        if (!player.inventory().isQuickSell) player.inventory().quickSellAlpha = QUICK_SELL_IDLE_ALPHA;
    } else if (button != "d") {
        std::shared_ptr<ItemUI> dragged = game->director->ui->draggedItem;
        if (pressed[button] && dragged) dragged->drop();
    }
}

// Returns true when a page took the key press. It sets uiWasOpened in that case, so that the
// release that follows does not bring up the exit question.
bool InputManager::closeWebPage() {
    UI& ui = *game->director->ui;
    if (ui.adOffer->adVideo->showing) {
        // Closed before its end: the page goes, nothing is paid, and the game resumes.
        ui.adOffer->adVideo->hide();
        game->resume();
        uiWasOpened = true;
        return true;
    }
    if (ui.offerwall->pageShowing) {
        ui.offerwall->close();
        uiWasOpened = true;
        return true;
    }
    return false;
}
