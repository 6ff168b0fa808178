#include "player/InventoryPanel.h"

#include <cmath>
#include <optional>

#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Observer.h"
#include "base/Settings.h"
#include "interface/Confirm.h"
#include "interface/DialogueManager.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchEvent.h"
#include "player/Combinator.h"
#include "player/Gold.h"
#include "player/HeroPortraits.h"
#include "player/HubIcons.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "world/WorldHud.h"

namespace {

constexpr double BUTTON_LEFT = 244;
// LOCK stands in the bottom portrait's row between the hero's name and its life bar, which
// the right-hand column would cover.
constexpr double LOCK_LEFT = 112;
constexpr double LOCK_TOP = -71;
constexpr double DROP_TOP = -75;
constexpr double SELL_ALL_TOP = -35;
// The bag icon sits on the bottom portrait's row left of its life bar and health text.
constexpr double ICON_RIGHT = 170;
constexpr double ICON_BOTTOM = 37;
// With the bag open the icon rides just above the panel, beside SELL ALL, off the cells.
constexpr double ICON_ABOVE_OPEN = -35;
// An opened row whose gear panel stands where LOCK or the icon rests (the bottom row's, right
// above the open bag) takes both into its own band, clear of the gear cells: LOCK between the
// row's name and life bar as on the closed row, the icon on its stat line between the second
// and third columns. The open combinator covers the row's name band, so there LOCK goes on
// the stat line too, left of the second column. All measured from the gear panel's top.
constexpr double LOCK_ABOVE_GEAR = -64;
constexpr double ICON_ABOVE_GEAR = -33;
constexpr double LOCK_ON_STATS_LEFT = 34;
constexpr double LOCK_ON_STATS_ABOVE_GEAR = -34;

// A button picture centred on x = left + half its width, its top at `top`.
void placeButton(Image& button, double top, double left = BUTTON_LEFT) {
    button.pivotX = std::round(button.width() / 2);
    button.pivotY = std::round(button.height() / 2);
    button.x = left + button.pivotX;
    button.y = top + button.pivotY;
}

}  // namespace

InventoryPanel::InventoryPanel(Inventory& owner) : bag(owner) {
    build();
}

Player& InventoryPanel::player() const {
    return *bag.player;
}

double InventoryPanel::screenWidth() const {
    return player().director->game->screen->width;
}

double InventoryPanel::screenHeight() const {
    return player().director->game->screen->height;
}

void InventoryPanel::build() {
    Game& game = *player().director->game;
    bag.panel = std::make_shared<Container>();
    bag.panel->y = screenHeight() + CLOSED_DROP;
    bg = game.imagePool->picture("bgInventory", "bgInventory");
    bag.panel->addChild(bg);
    sellAllButton = game.imagePool->picture("button/sellAll", "button");
    lockButton = game.imagePool->picture("button/lockEquip", "button");
    dropSellButton = game.imagePool->picture("button/dropSell", "button");
    placeButton(*sellAllButton, SELL_ALL_TOP);
    placeButton(*lockButton, LOCK_TOP, LOCK_LEFT);
    placeButton(*dropSellButton, DROP_TOP);
    sellAllButton->alpha = lockButton->alpha = BUTTON_REST_ALPHA;
    dropSellButton->alpha = 0;
    dropSellButton->touchable = false;
    bag.panel->addChild(sellAllButton);
    bag.panel->addChild(lockButton);
    bag.panel->addChild(dropSellButton);
    sellAllButton->onTouch([this](TouchEvent& touch) {
        if (touch.phase == TOUCH_BEGAN) {
            askSellAll();
            touch.stopPropagation();
        } else if (touch.phase == TOUCH_HOVER) {
            sellAllButton->alpha = 1;
        } else if (touch.phase == TOUCH_OUT) {
            sellAllButton->alpha = BUTTON_REST_ALPHA;
        }
    });
    lockButton->onTouch([this](TouchEvent& touch) {
        if (touch.phase != TOUCH_BEGAN) return;
        toggleLockMode();
        touch.stopPropagation();
    });
    bag.icon = game.imagePool->picture("inventoryBtn", "inventoryBtn");
    bag.icon->onTouch([this](TouchEvent& touch) { onIconTouch(touch); });
    game.layer->heroui->addChild(bag.panel);
    game.layer->heroui->addChild(bag.icon);
}

void InventoryPanel::onIconTouch(TouchEvent& touch) {
    if (touch.phase != TOUCH_BEGAN) return;
    toggle();
    player().director->game->soundManager->sfx("button");
    touch.stopPropagation();
}

void InventoryPanel::askSellAll() {
    iconHover("all");
    Director& director = *player().director;
    director.game->soundManager->sfx("button");
    director.ui->confirm->show(SELL_ALL_QUESTION, [this] { bag.sellAll(); });
}

void InventoryPanel::toggleLockMode() {
    iconHover("lock");
    bag.isLockEquip = !bag.isLockEquip;
    lockButton->alpha = bag.isLockEquip ? 1 : BUTTON_REST_ALPHA;
    if (!bag.isLockEquip) player().director->game->input->pressed["a"] = false;
    player().director->game->soundManager->sfx("button");
}

void InventoryPanel::iconHover(const std::string& which) {
    Image* button = which == "drop"   ? dropSellButton.get()
                    : which == "lock" ? lockButton.get()
                    : which == "all"  ? sellAllButton.get()
                                      : nullptr;
    if (button) button->scaleX = button->scaleY = POP_SCALE;
}

// ---- opening and closing ----

void InventoryPanel::freeze() {
    Game& game = *player().director->game;
    if (!game.settings->inventoryPause) return;
    game.sleep = -1;
    frozeWorld = true;
}

void InventoryPanel::unfreeze() {
    Game& game = *player().director->game;
    // Only the freeze this bag set: an invasion's wait for its defenders stays.
    if (frozeWorld && game.settings->inventoryPause && game.sleep == -1) game.sleep = 0;
    frozeWorld = false;
}

void InventoryPanel::openPanel() {
    Director& director = *player().director;
    bag.opened = true;
    freeze();
    director.game->soundManager->sfx("inventory");
    director.observer->event(Observer::EVENT_OPEN_INVENTORY);
    player().gold().fold(true);
    player().hubIcons().order();
}

void InventoryPanel::toggle() {
    if (bag.opened) {
        bag.isQuickSell = false;
        bag.opened = false;
        bag.reorder();
        unfreeze();
        player().hubIcons().order();
        player().portraits().closeAllPortraits();
    } else {
        openPanel();
    }
}

void InventoryPanel::open() {
    if (bag.hidden) return;
    bag.opened = true;
    bag.reorder();
    openPanel();
}

void InventoryPanel::close() {
    bag.unmarkNew();
    if (bag.opened) {
        unfreeze();
        bag.opened = false;
        bag.reorder();
        player().hubIcons().order();
    }
    bag.isQuickSell = false;
    bag.isLockEquip = false;
    bag.quickSellAlpha = BUTTON_REST_ALPHA;
    sellAllButton->alpha = lockButton->alpha = BUTTON_REST_ALPHA;
}

// ---- the refresh ----

void InventoryPanel::refreshButtons(bool dragging) {
    if (dragging) {
        dropSellButton->alpha = 1;
    } else {
        dropSellButton->alpha += (0 - dropSellButton->alpha) * 0.3;
    }
    for (Image* button : {sellAllButton.get(), lockButton.get(), dropSellButton.get()}) {
        double scale = button->scaleX + (1 - button->scaleX) * 0.5;
        button->scaleX = button->scaleY = scale;
    }
}

std::optional<double> InventoryPanel::gearInTheWay() const {
    HeroPortrait* row = player().portraits().openedPortrait;
    if (!bag.opened || !row) return std::nullopt;
    std::shared_ptr<Container> gear = row->gearContainer();
    if (!gear || !gear->visible) return std::nullopt;
    double restTop = bag.panel->y + LOCK_TOP;
    double restBottom = bag.panel->y + ICON_ABOVE_OPEN + bag.icon->height();
    if (gear->y >= restBottom || gear->y + gear->height() <= restTop) return std::nullopt;
    return gear->y;
}

void InventoryPanel::placeButtonsOpen() {
    std::optional<double> gearTop = gearInTheWay();
    bag.icon->y = gearTop ? *gearTop + ICON_ABOVE_GEAR : bag.panel->y + ICON_ABOVE_OPEN;
    bool combining = player().combinatorOrNull() && player().combinator().opened;
    double lockTop = LOCK_TOP;
    double lockLeft = LOCK_LEFT;
    if (gearTop) {
        lockTop = *gearTop + (combining ? LOCK_ON_STATS_ABOVE_GEAR : LOCK_ABOVE_GEAR) - bag.panel->y;
        if (combining) lockLeft = LOCK_ON_STATS_LEFT;
    }
    lockButton->x = lockLeft + lockButton->pivotX;
    lockButton->y = lockTop + lockButton->pivotY;
}

void InventoryPanel::update() {
    Director& director = *player().director;
    ++bag.tooManyTimer;
    double w = screenWidth();
    double h = screenHeight();
    bag.icon->x = w - ICON_RIGHT;
    bool bobbing = !bag.opened && director.dialogueManager && director.dialogueManager->inProgress &&
                   director.dialogueManager->currentLabel() == "equipment2";
    if (bobbing) {
        bag.icon->y += std::sin(director.tick * 0.2);
    } else if (bag.opened) {
        placeButtonsOpen();
    } else {
        bag.icon->y = h - ICON_BOTTOM;
    }
    if (bag.opened) {
        refreshButtons(director.ui && director.ui->draggedItem);
        bag.array.forEach([](int, int, const std::shared_ptr<ItemUI>& view) {
            if (view && !view->isEmpty()) view->update();
        });
    }
    sellAllButton->visible = lockButton->visible = dropSellButton->visible = bag.opened;
    double target = bag.opened ? h - OPEN_RISE : h + CLOSED_DROP;
    bag.panel->y += (target - bag.panel->y) * SLIDE;
    const std::string& state = director.state;
    bool shown = !bag.hidden && state != Director::STATE_MENU && state != Director::STATE_LOGIN &&
                 state != Director::STATE_PAUSE;
    bag.icon->visible = bag.panel->visible = shown;
}
