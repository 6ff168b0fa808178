#include "world/SpriteEntity.h"

#include <algorithm>
#include <cmath>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/ImagePool.h"
#include "frame/LayerManager.h"
#include "frame/Settings.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchEvent.h"
#include "player/Beastmaster.h"
#include "player/GodHand.h"
#include "player/GodHandUI.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

constexpr int MAX_CROWD = 6;
constexpr const char* SPRITE_CLICK = "spriteClick";

}  // namespace

SpriteEntity::SpriteEntity(SpriteEntityManager* owner, std::string textureName, int column, int row)
    : manager(owner), texture(std::move(textureName)), posX(column), posY(row) {
    Game& game = *manager->director->game;
    tick = static_cast<int>(game.utils->rndInt(0, 9999));
    image = std::make_shared<Container>();
    bodyImage = std::make_shared<Container>();
    image->name = texture;
    bodyImage->name = texture;
    textureImage = manager->director->tileManager->picture(texture);
    textureImage->name = texture;
    bodyImage->addChild(textureImage);
    image->addChild(bodyImage);
    bodyImage->pivotX = 16;
    bodyImage->pivotY = textureImage->height();
    updateTiledPosition();
    snapToSlot();
}

SpriteEntity::~SpriteEntity() = default;

void SpriteEntity::joinMap() {
    manager->registerSprite(shared_from_this());
    manager->director->game->layer->sprite->addChild(image);
    std::weak_ptr<SpriteEntity> weak = weak_from_this();
    bodyImage->addEventListener(EVENT_TOUCH, [weak](Event& event) {
        if (auto self = weak.lock()) self->touch(dynamic_cast<TouchEvent*>(&event));
    });
}

TileEntity* SpriteEntity::currentTile() const {
    if (!standing) return nullptr;
    return manager->director->tileManager->getTileAt(slotX, slotY);
}

void SpriteEntity::remove() {
    auto keepAlive = shared_from_this();
    manager->unregisterSprite(this);
    image->removeChildren();
    image->removeFromParent();
    leaveCell();
}

void SpriteEntity::addTo(int column, int row) {
    TileEntity* cell = manager->director->tileManager->getTileAt(column, row);
    if (!cell) return;
    auto keepAlive = shared_from_this();
    leaveCell();
    cell->addSprite(keepAlive);
    if (!bodyImage->parent) image->addChildAt(bodyImage, 0);
    if (!image->parent) manager->director->game->layer->sprite->addChild(image);
    snapToSlot();
}

bool SpriteEntity::moveTo(int column, int row, bool force) {
    (void)force;
    TileEntityManager& tiles = *manager->director->tileManager;
    column = std::clamp(column, 0, tiles.levelWidth - 1);
    row = std::clamp(row, 0, tiles.levelHeight - 1);
    TileEntity* cell = tiles.getTileAt(column, row);
    if (!cell || !cell->walkable || cell->hidden) return false;
    bool hero = dynamic_cast<Hero*>(this) != nullptr;
    if (!hero && static_cast<int>(cell->sprites.size()) >= MAX_CROWD) return false;
    auto keepAlive = shared_from_this();
    leaveCell();
    cell->addSprite(keepAlive);
    return true;
}

void SpriteEntity::leaveCell() {
    if (!standing) return;
    manager->director->tileManager->releaseSprite(*this);
    standing = false;
}

void SpriteEntity::snapToSlot() {
    x = dx;
    y = dy;
    image->x = dx;
    image->y = dy;
}

void SpriteEntity::touch(TouchEvent* event) {
    if (event && event->phase != TOUCH_BEGAN) return;
    Director& director = *manager->director;
    GodHand& hand = *director.player->godHand;
    if (director.state == Director::STATE_WAIT && !hand.isMonsterBox && !hand.isMasterBox) return;
    auto self = shared_from_this();
    Event click(SPRITE_CLICK, true, std::any(self));
    director.ui->infoBox->holder->dispatchEvent(click);
    director.player->inventory->close();
    auto* enemy = dynamic_cast<Enemy*>(this);
    if (enemy && enemy->data.value("id", "") != "wyvern") {
        if (hand.isMonsterBox) return director.player->beastmaster->useMonsterBox(*enemy);
        if (hand.isMasterBox) return director.player->beastmaster->useMasterBox(*enemy);
    }
    if (TileEntity* cell = currentTile()) cell->touch();
}

bool SpriteEntity::touched() {
    Director& director = *manager->director;
    GodHand& hand = *director.player->godHand;
    hand.lastClickedTile = std::make_pair(posX, posY);
    auto* actor = dynamic_cast<Actor*>(this);
    if (!actor) return false;
    const Settings& settings = *director.game->settings;
    double level = director.player->godHandUI->level;
    double charge = hand.currentCharge;
    auto* hero = dynamic_cast<Hero*>(this);
    if (hero && actor->ai && actor->ai->targetType == AI::TARGET_ENEMY) {
        bool wounded = actor->life > 0 && actor->life < actor->lifeMax;
        if (!wounded || actor->dead || !hero->active || actor->invul > 0) return false;
        actor->heal(settings.clickHeal * (1 + 0.2 * level * level) * charge / 100);
        return true;
    }
    if (!actor->ai || actor->ai->targetType != AI::TARGET_HERO) return false;
    if (!image->visible || actor->life <= 0) return false;
    double amount = settings.clickDamage * (2 + 0.185 * level * level) * charge / 100;
    if (hero) amount /= 4;
    auto keepAlive = shared_from_this();
    if (actor->life <= amount) {
        if (actor->life < actor->lifeMax) hand.lastHit();
        actor->die();
    } else {
        actor->damage(amount);
    }
    return true;
}

int SpriteEntity::getDistTo(const SpriteEntity& other) const {
    return std::max(std::abs(posX - other.posX), std::abs(posY - other.posY));
}

void SpriteEntity::faceTarget(const SpriteEntity& other) {
    bodyImage->scaleX = other.x > x ? -1 : 1;
}

void SpriteEntity::updateTiledPosition() {
    TileEntityManager& tiles = *manager->director->tileManager;
    TileEntity* cell = tiles.getTileAt(posX, posY);
    if (!cell) return;
    int count = static_cast<int>(cell->sprites.size());
    int place = -1;
    for (int i = 0; i < count; ++i)
        if (cell->sprites[i].get() == this) place = i;
    int w = tiles.tileWidth;
    int h = tiles.tileHeight;
    MyUtils::Coord point = slotPoint(count, place, w * posX, h * posY, w, h);
    dx = point.x;
    dy = point.y;
}

MyUtils::Coord SpriteEntity::slotPoint(int count, int place, int left, int top, int w, int h) {
    double p = place > 4 ? std::floor(place / 4.0 + 0.25) : place;
    double px;
    double py;
    if (count <= 1) {
        px = left + w * 0.5;
        py = top + h * 0.7;
    } else if (count == 2) {
        px = left + w * (0.25 + 0.35 * p);
        py = top + h * 0.6 + 10 * p;
    } else if (count == 3 && p < 2) {
        px = left + w * (0.25 + 0.35 * p);
        py = top + h * 0.6 + 5 * p;
    } else if (count == 3) {
        px = left + w * 0.5;
        py = top + h * 0.9;
    } else if (p < 2) {
        px = left + w * (0.25 + 0.25 * p);
        py = top + h * 0.45 + 3 * p;
    } else {
        px = left + w * (0.25 + 0.25 * (p - 2)) + 3;
        py = top + h * 0.8 + 6 * (p - 2);
    }
    return {static_cast<int>(px), static_cast<int>(py)};
}
