// The bag's panel: its pictures and buttons, opening and closing, lock mode and the
// per-frame refresh.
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

double Inventory::screenWidth() const {
    return player->director->game->screen->width;
}

double Inventory::screenHeight() const {
    return player->director->game->screen->height;
}

void Inventory::buildPanel() {
    Game& game = *player->director->game;
    panel = std::make_shared<Container>();
    panel->y = screenHeight() + CLOSED_DROP;
    bg = game.imagePool->picture("bgInventory", "bgInventory");
    panel->addChild(bg);
    sellAllButton = game.imagePool->picture("button/sellAll", "button");
    lockButton = game.imagePool->picture("button/lockEquip", "button");
    dropSellButton = game.imagePool->picture("button/dropSell", "button");
    placeButton(*sellAllButton, SELL_ALL_TOP);
    placeButton(*lockButton, LOCK_TOP, LOCK_LEFT);
    placeButton(*dropSellButton, DROP_TOP);
    sellAllButton->alpha = lockButton->alpha = BUTTON_REST_ALPHA;
    dropSellButton->alpha = 0;
    dropSellButton->touchable = false;
    panel->addChild(sellAllButton);
    panel->addChild(lockButton);
    panel->addChild(dropSellButton);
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
    icon = game.imagePool->picture("inventoryBtn", "inventoryBtn");
    icon->onTouch([this](TouchEvent& touch) { onIconTouch(touch); });
    game.layer->heroui->addChild(panel);
    game.layer->heroui->addChild(icon);
}

void Inventory::onIconTouch(TouchEvent& touch) {
    if (touch.phase != TOUCH_BEGAN) return;
    toggle();
    player->director->game->soundManager->sfx("button");
    touch.stopPropagation();
}

void Inventory::askSellAll() {
    iconHover("all");
    Director& director = *player->director;
    director.game->soundManager->sfx("button");
    director.ui->confirm->show(SELL_ALL_QUESTION, [this] { sellAll(); });
}

void Inventory::toggleLockMode() {
    iconHover("lock");
    isLockEquip = !isLockEquip;
    lockButton->alpha = isLockEquip ? 1 : BUTTON_REST_ALPHA;
    if (!isLockEquip) player->director->game->input->pressed["a"] = false;
    player->director->game->soundManager->sfx("button");
}

void Inventory::iconHover(const std::string& which) {
    Image* button = which == "drop"   ? dropSellButton.get()
                    : which == "lock" ? lockButton.get()
                    : which == "all"  ? sellAllButton.get()
                                      : nullptr;
    if (button) button->scaleX = button->scaleY = POP_SCALE;
}

void Inventory::unmarkNew() {
    array.forEach([](int, int, const std::shared_ptr<ItemUI>& view) {
        if (view) view->setNew(false);
    });
}

// ---- opening and closing ----

void Inventory::freeze() {
    Game& game = *player->director->game;
    if (!game.settings->inventoryPause) return;
    game.sleep = -1;
    frozeWorld = true;
}

void Inventory::unfreeze() {
    Game& game = *player->director->game;
    // Only the freeze this bag set: an invasion's wait for its defenders stays.
    if (frozeWorld && game.settings->inventoryPause && game.sleep == -1) game.sleep = 0;
    frozeWorld = false;
}

void Inventory::openPanel() {
    Director& director = *player->director;
    opened = true;
    freeze();
    director.game->soundManager->sfx("inventory");
    director.observer->event(Observer::EVENT_OPEN_INVENTORY);
    player->gold->fold(true);
    player->hubIcons().order();
}

void Inventory::toggle() {
    if (opened) {
        isQuickSell = false;
        opened = false;
        reorder();
        unfreeze();
        player->hubIcons().order();
        player->portraits().closeAllPortraits();
    } else {
        openPanel();
    }
}

void Inventory::open() {
    if (hidden) return;
    opened = true;
    reorder();
    openPanel();
}

void Inventory::close() {
    unmarkNew();
    if (opened) {
        unfreeze();
        opened = false;
        reorder();
        player->hubIcons().order();
    }
    isQuickSell = false;
    isLockEquip = false;
    quickSellAlpha = BUTTON_REST_ALPHA;
    sellAllButton->alpha = lockButton->alpha = BUTTON_REST_ALPHA;
}

// ---- the refresh ----

void Inventory::refreshButtons(bool dragging) {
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

std::optional<double> Inventory::gearInTheWay() const {
    HeroPortrait* row = player->portraits().openedPortrait;
    if (!opened || !row) return std::nullopt;
    std::shared_ptr<Container> gear = row->gearContainer();
    if (!gear || !gear->visible) return std::nullopt;
    double restTop = panel->y + LOCK_TOP;
    double restBottom = panel->y + ICON_ABOVE_OPEN + icon->height();
    if (gear->y >= restBottom || gear->y + gear->height() <= restTop) return std::nullopt;
    return gear->y;
}

void Inventory::placeButtonsOpen() {
    std::optional<double> gearTop = gearInTheWay();
    icon->y = gearTop ? *gearTop + ICON_ABOVE_GEAR : panel->y + ICON_ABOVE_OPEN;
    bool combining = player->combinator && player->combinator->opened;
    double lockTop = LOCK_TOP;
    double lockLeft = LOCK_LEFT;
    if (gearTop) {
        lockTop = *gearTop + (combining ? LOCK_ON_STATS_ABOVE_GEAR : LOCK_ABOVE_GEAR) - panel->y;
        if (combining) lockLeft = LOCK_ON_STATS_LEFT;
    }
    lockButton->x = lockLeft + lockButton->pivotX;
    lockButton->y = lockTop + lockButton->pivotY;
}

void Inventory::update() {
    Director& director = *player->director;
    ++tooManyTimer;
    double w = screenWidth();
    double h = screenHeight();
    icon->x = w - ICON_RIGHT;
    bool bobbing = !opened && director.dialogueManager && director.dialogueManager->inProgress &&
                   director.dialogueManager->currentLabel() == "equipment2";
    if (bobbing) {
        icon->y += std::sin(director.tick * 0.2);
    } else if (opened) {
        placeButtonsOpen();
    } else {
        icon->y = h - ICON_BOTTOM;
    }
    if (opened) {
        refreshButtons(director.ui && director.ui->draggedItem);
        array.forEach([](int, int, const std::shared_ptr<ItemUI>& view) {
            if (view && !view->isEmpty()) view->update();
        });
    }
    sellAllButton->visible = lockButton->visible = dropSellButton->visible = opened;
    double target = opened ? h - OPEN_RISE : h + CLOSED_DROP;
    panel->y += (target - panel->y) * SLIDE;
    const std::string& state = director.state;
    bool shown = !hidden && state != Director::STATE_MENU && state != Director::STATE_LOGIN &&
                 state != Director::STATE_PAUSE;
    icon->visible = panel->visible = shown;
}
