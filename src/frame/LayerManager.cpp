/*
 * Builds the display layers and adjusts their opacity each frame according to the director's
 * state. Layers added later lie above earlier ones, and those inside main fade together with it.
 * The fades run through ease, so they depend on being called once per frame.
 */
#include "frame/LayerManager.h"

#include "frame/Director.h"
#include "frame/Game.h"
#include "interface/Battlelog.h"
#include "platform/engine/Container.h"
#include "player/Player.h"
#include "services/OfflineEarn.h"

namespace {

// Covers a fixed share of the remaining distance per call: from 0 to 1 at 0.2 gives 0.2, 0.36,
// 0.488, slowing as it nears the goal.
void ease(Container& layer, double goal, double factor) {
    layer.alpha += (goal - layer.alpha) * factor;
}

}  // namespace

LayerManager::LayerManager(Game* game) : LayerManager(game, game->root) {}

LayerManager::LayerManager(Game* game, const std::shared_ptr<Container>& root) : game(game) {
    bg = stack(root);
    main = stack(root);
    tile = stack(main);
    tileHolderBottom = stack(tile);
    sprite = stack(main);
    tileHolderTop = stack(main);
    particle = stack(main);
    message = stack(main);
    tooltip = stack(main);
    ui = stack(root);
    heroui = stack(root);
    iap = stack(root);
    infoBox = stack(root);
    dragged = stack(root);
    title = stack(root);
    pause = stack(root);
    confirm = stack(root);
    cursor = stack(root);
    // The title fades in; the pause screen shows only while paused.
    title->alpha = 0;
    pause->alpha = 0;
    pause->visible = false;
}

std::shared_ptr<Container> LayerManager::stack(const std::shared_ptr<Container>& parent) {
    auto layer = std::make_shared<Container>();
    parent->addChild(layer);
    return layer;
}

void LayerManager::update() {
    // Reset first, so a dimmed value from the dungeon does not linger in states that leave these
    // two alone.
    ui->alpha = 1;
    heroui->alpha = 1;
    const std::string& state = game->director->state;
    if (state == Director::STATE_MENU) {
        fadeMenu();
    } else if (state == Director::STATE_HUB || state == Director::STATE_WAIT) {
        fadeHub();
    } else if (state == Director::STATE_DUNGEON) {
        fadeDungeon();
    } else if (state == Director::STATE_PAUSE) {
        fadePause();
    }
}

void LayerManager::fadeMenu() {
    ease(*title, 1, 0.2);
    // The world stays hidden through tick 30, then creeps up to a faint 0.2, starting with a step
    // of 0.002.
    if (game->director->tick <= 30) {
        main->alpha = 0;
    } else {
        ease(*main, 0.2, 0.01);
    }
}

void LayerManager::fadeHub() {
    ease(*title, 0, 0.2);
    ease(*pause, 0, 0.2);
    // Until then the world keeps its current opacity while the title fades away.
    if (game->director->tick <= 50) return;
    title->visible = false;
    Player& player = *game->director->player;
    // Either panel dims the world behind it to 0.1.
    bool panelShown = !player.offlineEarn->hidden || !player.battlelog->hidden;
    ease(*main, panelShown ? 0.1 : 1, 0.2);
}

void LayerManager::fadeDungeon() {
    ease(*main, 1, 0.2);
    // Copied after main has moved, so interface and world appear in step.
    ui->alpha = main->alpha;
    heroui->alpha = main->alpha;
    ease(*pause, 0, 0.2);
}

void LayerManager::fadePause() {
    pause->visible = true;
    ease(*pause, 1, 0.2);
    ease(*main, 0.1, 0.2);
    ease(*ui, 0, 0.2);
    ease(*heroui, 0, 0.2);
}
