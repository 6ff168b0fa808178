/*
 * Turns touches on the root and presses of the back key into game actions. A touch updates the
 * shared pointer state and may close open panels or resume a paused game. The back key is handled
 * in two halves, press and release, linked by uiWasOpened. Both routes close panels through
 * emptyClick.
 */
#include "frame/InputManager.h"

#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/LayerManager.h"
#include "interface/Battlelog.h"
#include "interface/Confirm.h"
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
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/LootFilter.h"
#include "player/Party.h"
#include "player/Player.h"
#include "services/AdOffer.h"
#include "services/GodPowers.h"
#include "services/OfflineEarn.h"
#include "services/Shop.h"
#include "services/WeeklyEvent.h"

InputManager::InputManager(Game* game) : game(game) {
    // The callbacks keep `this`, so the manager must live as long as they can fire. The director
    // is looked up only when an event arrives.
    game->root->addEventListener("touch", [this](Event& event) {
        onRootTouch(static_cast<TouchEvent&>(event));
    });
    if (game->engine) {
        game->engine->setKeyInterceptor([this](KeyboardEvent& key) {
            if (key.keyCode != BACK_KEY) return;
            // Press and release are both swallowed here; other keys pass through untouched.
            key.preventDefault();
            key.stopPropagation();
            onBackKey(key.type == "keyDown");
        });
    }
}

void InputManager::updateTouchPosition(const TouchEvent& touch) {
    // Without a target the last known position is kept.
    if (!touch.target) return;
    globalX = static_cast<int>(touch.globalX);
    globalY = static_cast<int>(touch.globalY);
}

void InputManager::onRootTouch(TouchEvent& touch) {
    game->director->player->stopIdle();
    if (touch.target) updateTouchPosition(touch);
    if (touch.phase == "began") {
        touchDown(touch);
    } else if (touch.phase == "ended") {
        mouseDown = false;
    }
}

void InputManager::touchDown(TouchEvent& touch) {
    Director& director = *game->director;
    mouseDown = true;
    director.click();
    // An empty name marks a touch that landed on nothing in particular; a named target leaves the
    // panels open.
    if (touch.target && director.state != Director::STATE_MENU && touch.target->name.empty()) {
        emptyClick();
    }
    // The pause layer must be partly faded in first. Rising from 0 by a fifth of the remaining
    // way, it reads 0.2 and then 0.36, so a tap counts from the second step.
    if (director.state == Director::STATE_PAUSE && game->layer->pause->alpha > 0.3) {
        game->resume();
    }
}

void InputManager::emptyClick() {
    Director& director = *game->director;
    Player& player = *director.player;
    UI& ui = *director.ui;
    ui.infoBox->hide();
    ui.godPowers->close();
    ui.adOffer->close();
    player.inventory->close();
    player.closeAllPortraits();
    player.gold->fold();
    player.combinator->close();
    player.party->close();
    player.lootFilter->close();
    player.shop->close();
    player.beastmaster->close();
    player.beastmaster->cancelBox();
    player.ascendedWisdom->close();
    director.missionManager->close();
}

void InputManager::closeForBackKey() {
    // The back key closes everything an empty tap does, plus three panels that such a tap leaves
    // open.
    emptyClick();
    Player& player = *game->director->player;
    player.offlineEarn->hide();
    player.battlelog->hide();
    player.weeklyEvent->close();
}

void InputManager::onBackKey(bool down) {
    const std::string& state = game->director->state;
    if (!down) {
        // The press already closed something, so its release only clears the flag. Otherwise
        // closing a panel in the hub would also raise the exit question.
        if (uiWasOpened) {
            uiWasOpened = false;
        } else if (state == Director::STATE_HUB || state == Director::STATE_MENU) {
            askExit();
        }
        return;
    }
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

void InputManager::askExit() {
    game->director->ui->confirm->show(EXIT_QUESTION, [this] {
        // Runs only when the dialog calls back, so asking works without an engine.
        if (game->engine) game->engine->quit();
    });
}
