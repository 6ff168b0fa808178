/*
 * Floating texts are created, merged into running totals and animated here. `make` builds a text,
 * starts it at a slightly scattered spot and registers it in the world's list and layer.
 * `damageTotal` and `healTotal` go through `addToTotal`, which searches that same list for a total
 * to grow before it makes a new one. Each `update` counts one frame of life down, and at zero the
 * text takes itself out of both places.
 */
#include "actors/Message.h"

#include <algorithm>

#include "actors/Actor.h"
#include "base/Arithmetic.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "platform/engine/Container.h"
#include "platform/engine/TextField.h"
#include "world/WorldContext.h"

namespace {

// The actor picture's anchor of a running total: x + half its width - 10, y - its height.
double anchorX(const Actor& actor) {
    return actor.image ? actor.image->x + actor.image->width() / 2 - 10 : actor.x;
}

double anchorTop(const Actor& actor) {
    return actor.image ? actor.image->y - actor.image->height() : actor.y;
}

std::string totalText(double amount) {
    return NumberText::ezNum(Arithmetic::roundHalfUp(amount));
}

}  // namespace

std::shared_ptr<Message> Message::make(WorldContext& world, const std::string& text, double x, double y,
                                       int size, int life, std::uint32_t color, bool gravity,
                                       const std::shared_ptr<Actor>& actor, double amount) {
    (void)size;
    auto message = std::make_shared<Message>(world, life, gravity);
    message->actor = actor;
    message->amount = amount;
    message->start(x, y, text, color);
    world.messageList.add(message);
    world.layers.message->addChild(message->field);
    return message;
}

void Message::damageTotal(WorldContext& world, Actor& actor, double amount) {
    addToTotal(world, actor, amount, COLOR_DAMAGE, 17);
}

void Message::healTotal(WorldContext& world, Actor& actor, double amount) {
    addToTotal(world, actor, amount, COLOR_HEAL, 20);
}

void Message::addToTotal(WorldContext& world, Actor& actor, double amount, std::uint32_t color, int life) {
    for (const auto& message : world.messageList) {
        // Colour is what separates an actor's damage total from its heal total, so the two
        // constants must stay different.
        if (message->belongsTo(actor) && message->color() == color && message->life > 5) {
            message->increaseAmount(amount);
            return;
        }
    }
    // shared_from_this needs the actor to be owned by a shared_ptr already; the message itself
    // keeps just a weak reference.
    auto owner = std::static_pointer_cast<Actor>(actor.shared_from_this());
    make(world, totalText(amount), anchorX(actor), anchorTop(actor) + 5, 24, life, color, true, owner,
         amount);
}

Message::Message(WorldContext& world, int life, bool gravity)
    : world(world), field(std::make_shared<TextField>(150, 50, "", FONT, 8)), gravity(gravity) {
    field->touchable = false;
    field->pivotX = 75;
    field->pivotY = 25;
    maxLife = this->life = life + static_cast<int>(world.random.rndInt(2, 7));
}

void Message::start(double x, double y, const std::string& text, std::uint32_t color) {
    Random& utils = world.random;
    field->text = text;
    field->color = color;
    field->x = x + utils.rndInt(-4, 4);
    field->y = y + utils.rndInt(-4, 4) - 10;
    field->scaleX = field->scaleY = 2;
    velocityX = utils.rnd(-1, 1);
    velocityY = utils.rnd(-1, -0.2);
    if (!gravity) {
        velocityX = 0;
        velocityY = -2 + utils.rnd(-2, 1);
    }
}

std::uint32_t Message::color() const {
    return field->color;
}

bool Message::belongsTo(const Actor& other) const {
    auto owner = actor.lock();
    return owner && owner.get() == &other;
}

void Message::increaseAmount(double added) {
    amount += added;
    std::string text = totalText(amount);
    // An addition too small to change the shown number still counts in `amount`, but neither pops
    // the text nor extends its life.
    if (text == field->text) return;
    Random& utils = world.random;
    field->scaleX = field->scaleY = 2;
    field->text = text;
    life = maxLife;
    auto owner = actor.lock();
    if (!owner) return;
    // Drift back towards the actor's anchor, since the actor may have moved on since the text
    // began; the lift below is given just to a text that hangs too low.
    velocityX = field->x < anchorX(*owner) ? utils.rnd(0, 2) : utils.rnd(-2, 0);
    if (field->y > anchorTop(*owner) - 15) velocityY = -0.5 + utils.rnd(-1, 0);
}

void Message::remove() {
    world.messageList.remove(this);
    field->removeFromParent();
}

void Message::update() {
    --life;
    field->x += velocityX;
    velocityX *= 0.96;
    bool zoom = world.settings.zoom;
    // Life is already lowered here, so the big size is the goal for the first 7 updates after a
    // start or restart.
    double goal = life > maxLife - 8 ? (zoom ? 1.28 : 2) : (zoom ? 0.64 : 1);
    if (gravity) {
        velocityY += 0.03;
    } else {
        // Damping stops the rise: a speed of -2 carries the text about 11 units in all (2 * 0.85 /
        // 0.15).
        velocityY *= 0.85;
    }
    field->scaleX = field->scaleY = field->scaleX + (goal - field->scaleX) * 0.3;
    field->y += velocityY;
    // From full alpha, the updates at life 4, 3, 2, 1 and 0 take 0.2 each, so the text is
    // invisible when it is removed.
    if (life < 5) field->alpha = std::max(0.0, field->alpha - 0.2);
    if (life <= 0) remove();
}
