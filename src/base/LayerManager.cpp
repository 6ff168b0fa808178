/*
 * Stacks the display layers once, then moves their opacity a little each frame according to the
 * current screen. The constructor's order of calls fixes what covers what. update first sets the
 * two interface layers to full opacity and then runs one fade, each of which continues from the
 * opacity the last frame left.
 */
#include "base/LayerManager.h"

#include "platform/engine/Container.h"

namespace {

// Covers a fixed share of the remaining way per call: from 0 to 1 at 0.2 gives 0.2, 0.36, 0.488.
// The speed therefore follows the frame rate.
void ease(Container& layer, double goal, double factor) {
    layer.alpha += (goal - layer.alpha) * factor;
}

}  // namespace

LayerManager::LayerManager(const std::shared_ptr<Container>& root) {
    bg = stack(root);
    // Has to exist before the layers stacked on it below.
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

void LayerManager::update(const FadeState& now) {
    // Undoes the opacity the dungeon fade copies into both layers, so the hub and menu show them
    // in full.
    ui->alpha = 1;
    heroui->alpha = 1;
    switch (now.screen) {
        case Screen::Menu:
            fadeMenu(now.tick);
            break;
        case Screen::Hub:
            fadeHub(now.tick, now.panelShown);
            break;
        case Screen::Dungeon:
            fadeDungeon();
            break;
        case Screen::Pause:
            fadePause();
            break;
        case Screen::Other:
            break;
    }
}

void LayerManager::fadeMenu(int tick) {
    ease(*title, 1, 0.2);
    if (tick <= 30) {
        // Held dark for the first 30 frames, then raised very slowly: 0.002 on frame 31, about
        // 0.004 on the next.
        main->alpha = 0;
    } else {
        ease(*main, 0.2, 0.01);
    }
}

void LayerManager::fadeHub(int tick, bool panelShown) {
    ease(*title, 0, 0.2);
    ease(*pause, 0, 0.2);
    if (tick <= 50) return;
    // After some 50 frames at 0.2 the title is down to about 0.00001 of its opacity, so hiding it
    // causes no visible jump.
    title->visible = false;
    ease(*main, panelShown ? 0.1 : 1, 0.2);
}

void LayerManager::fadeDungeon() {
    ease(*main, 1, 0.2);
    // These layers hang under the root, not under main, so they take its opacity by copy. This
    // must follow the ease to match in the same frame.
    ui->alpha = main->alpha;
    heroui->alpha = main->alpha;
    ease(*pause, 0, 0.2);
}

void LayerManager::fadePause() {
    // The constructor hides this layer, so opacity alone would not show it.
    pause->visible = true;
    ease(*pause, 1, 0.2);
    ease(*main, 0.1, 0.2);
    ease(*ui, 0, 0.2);
    ease(*heroui, 0, 0.2);
}
