/*
 * Moves one arrow to the place that belongs to the current dialogue label. Each frame the counter
 * advances, the label is read from the dialogue manager, and a helper turns it into a position and
 * rotation, often by way of the live position of a stair tile, an icon or a portrait. A label
 * without a place hides the arrow.
 */
#include "interface/Tutorial.h"

#include <cmath>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/Geometry.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "interface/DialogueManager.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/Rect.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

// The game and player pointers are taken once here, so the director must already have its player
// and must keep the same one while this object is in use.
Tutorial::Tutorial(UI* owner)
    : ui(owner), game(owner->director->game), player(owner->director->player.get()) {
    arrow = game->imagePool->getImage("arrow");
    if (!arrow) arrow = std::make_shared<Image>(nullptr);
    arrow->name = "arrow";
    // The arrow sits on or near what the player should tap, so it must not take the touch itself.
    arrow->touchable = false;
    arrow->visible = false;
    Geometry::centerImage(*arrow);
    game->layer->iap->addChild(arrow);
}

Tutorial::~Tutorial() {
    arrow->removeFromParent();
}

// Swings between -4 and 4, with one full cycle about every 63 frames.
double Tutorial::bob() const {
    return 4 * std::sin(0.1 * tick);
}

void Tutorial::place(double x, double y, double rotation) {
    arrow->x = x;
    arrow->y = y;
    arrow->rotation = rotation;
    arrow->visible = true;
}

void Tutorial::rise(double speed) {
    // The target climbs for 60 frames, then starts again. On a screen 400 high with speed 1.5 it
    // goes from 240 to 151. The arrow snaps to it when a round starts and otherwise closes a fifth
    // of the gap per frame, so it trails behind.
    double target = std::trunc(game->screen->height - 160 - (tick % 60) * speed);
    if (tick % 60 == 0) arrow->y = target;
    arrow->y += (target - arrow->y) * 0.2;
    arrow->x = 25;
    arrow->rotation = UP;
    arrow->visible = true;
}

void Tutorial::pointAtStairs() {
    TileEntityManager& tiles = *ui->director->tileManager;
    // Fallback from the grid: column 14 and row 11 at 32 per cell give 448, 352. If the cell
    // exists and has an image, that image's position is used instead.
    double worldX = STAIRS_COLUMN * 32.0, worldY = STAIRS_ROW * 32.0;
    if (tiles.tiles.contains(STAIRS_COLUMN, STAIRS_ROW)) {
        const auto& cell = tiles.tiles.at(STAIRS_COLUMN, STAIRS_ROW);
        if (cell && cell->image) worldX = cell->image->x, worldY = cell->image->y;
    }
    const Container& world = *game->layer->main;
    // Converts world to screen position with the layer's scale and offset: x 448 at scale 2 and
    // offset -500 gives 396. The extra 20 puts the arrow below the stairs, pointing up.
    place(worldX * world.scaleX + world.x, worldY * world.scaleY + world.y + 20 + bob(), UP);
}

void Tutorial::pointAtBag() {
    const Image& icon = *player->inventory().icon;
    place(icon.x + std::round(icon.width() / 2), game->screen->height - 60 + bob(), DOWN);
}

void Tutorial::pointAtHandPlate(bool folded) {
    if (folded) return place(70 + bob(), 32, LEFT);
    // Left, at the plate's middle height, just right of its end.
    const DisplayObject& plate = *player->godHandUI().holder;
    Rect bounds = plate.getBounds(nullptr);
    // Half the arrow's width is added because it is placed by its centre. With the plate ending at
    // 120 and an arrow 16 wide, x is 130 before the bob, which leaves a gap of 2.
    place(bounds.right() + std::round(arrow->width() / 2) + 2 + bob(), bounds.y + bounds.height / 2, LEFT);
}

// The arrow for the label; false when the label hides it.
bool Tutorial::pointAt(const std::string& label) {
    double w = game->screen->width, h = game->screen->height;
    bool folded = player->gold().folded;
    if (label == "intro5") {
        pointAtStairs();
    } else if (label == "equipment2") {
        pointAtBag();
    } else if (label == "opened1" || label == "quickSlot2") {
        if (!player->inventory().opened) {
            pointAtBag();
        } else {
            rise(label == "opened1" ? 1.5 : 5.5);
        }
    } else if (label == "godHand2") {
        pointAtHandPlate(folded);
    } else if (label == "skillUnlocked1") {
        // Used when the healer, the portrait or its container is absent; otherwise the container's
        // own y is taken, so the arrow follows the portrait.
        double top = h - 44;
        if (Hero* healer = player->roster().getHero("healer"); healer && healer->portrait) {
            if (auto holder = healer->portrait->container()) top = holder->y;
        }
        place(176, top - 60 - bob(), DOWN);
    } else if (label == "partyOpened1") {
        // While the editor is open the arrow keeps its place, turned down.
        if (player->party().opened) {
            arrow->rotation = DOWN;
            arrow->visible = true;
        } else {
            place(w - 35, h - 120 + bob(), DOWN);
        }
    } else if (label == "party8") {
        place(w - 35, h - 120 + bob(), DOWN);
    } else if (label == "combinator6" || label == "combinator7") {
        place(w - 35, h - 90 + bob(), DOWN);
    } else if (label == "rewardAd2") {
        place(w - 85 + bob(), 100, RIGHT);
    } else if (label == "heaven2" || label == "heaven3") {
        folded ? place(70 + bob(), 30, LEFT) : place(100 + bob(), 60, LEFT);
    } else {
        // Labels with no place of their own, the empty one included, give false here, and update
        // then hides the arrow.
        return label == "shop2";
    }
    return true;
}

void Tutorial::update() {
    // Counted before the label is looked at, so the bob's phase runs on through frames in which
    // the arrow is hidden or left as it was.
    ++tick;
    std::string label = ui->director->dialogueManager->currentLabel();
    // "shop2" keeps what the frame before had.
    if (label == "shop2") return;
    if (!pointAt(label)) arrow->visible = false;
}
