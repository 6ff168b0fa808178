/*
 * Builds speech bubbles and moves them frame by frame. Both `make` overloads store the target
 * weakly, lay out the text in `build`, take a position from the target's image and register the
 * bubble in `show`. From then on `update` eases alpha, position and scale towards goals worked out
 * anew each frame, so a bubble over an actor follows it. `touch` hands input on to the target, and
 * `remove` merely starts the fade that ends in `doRemove`.
 */
#include "actors/Speech.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "actors/Actor.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "world/TileEntity.h"
#include "world/WorldContext.h"
#include "world/WorldSound.h"

namespace {

// The main layer's scale at which `update` aims for a bubble scale of 0.64; 1.5625 * 0.64 is
// exactly 1. The comparison is exact, so a scale in between counts as not zoomed.
constexpr double WORLD_ZOOM = 1.5625;
// Both shifts are subtracted from a text's x of 7: centred gives -71, mirrored -148, and a bubble
// that is both gets both.
constexpr double CENTER_SHIFT = 78;
constexpr double MIRROR_SHIFT = 155;

std::string upperCased(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Returns at least one part, even for empty text. "A*B" gives "A" and "B", "A*" gives "A" and an
// empty part, and `build` ignores parts after the second.
std::vector<std::string> splitAtStar(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t star = text.find('*', start);
        parts.push_back(text.substr(start, star == std::string::npos ? std::string::npos : star - start));
        if (star == std::string::npos) return parts;
        start = star + 1;
    }
}

}  // namespace

Speech::Speech(WorldContext& owner)
    : world(owner),
      holder(std::make_shared<Container>()),
      fieldBig(std::make_shared<TextField>(145, 50, "", FONT_BIG_GRAY, 16, 0x421E00)),
      fieldSmall(std::make_shared<TextField>(145, 34, "", FONT_SMALL, 8, 0x313036)) {
    holder->pivotY = 60;
}

std::shared_ptr<Speech> Speech::make(WorldContext& world, const std::string& text,
                                     const std::shared_ptr<Actor>& target, bool mirrored, bool centered) {
    auto bubble = std::make_shared<Speech>(world);
    bubble->actorTarget = target;
    bubble->build(text, mirrored, centered);
    // Without an image the position stays at 0, 0 until `update` finds one.
    if (target && target->image) {
        bubble->dx = std::round(target->image->x);
        bubble->dy = std::round(target->image->y - target->image->height() + 10);
    }
    bubble->show();
    return bubble;
}

std::shared_ptr<Speech> Speech::make(WorldContext& world, const std::string& text,
                                     const std::shared_ptr<TileEntity>& target, bool mirrored,
                                     bool centered) {
    auto bubble = std::make_shared<Speech>(world);
    bubble->cellTarget = target;
    bubble->build(text, mirrored, centered);
    if (target) {
        if (target->image) {
            double half = target->image->width() / 2;
            bubble->dx = target->image->x + half + (centered ? half : 0);
            bubble->dy = target->image->y;
        }
        target->linkedSpeech = bubble;
    }
    bubble->show();
    return bubble;
}

void Speech::build(const std::string& line, bool mirrored, bool centered) {
    text = line;
    // Starts invisible and fades in through `update`; alpha goes 0.3, then 0.51, so taps are
    // accepted from the second update on.
    holder->alpha = 0;
    holder->scaleX = holder->scaleY = world.state == WorldContext::STATE_DUNGEON ? 0.5 : 0.8;
    std::vector<std::string> parts = splitAtStar(line);
    // The second part needs at least two characters to count as a title. With a shorter one the
    // first part stands alone, centred vertically.
    if (parts.size() >= 2 && parts[1].size() > 1) {
        fieldSmall->text = upperCased(parts[0]);
        fieldSmall->x = 7;
        fieldSmall->y = 10;
        fieldSmall->hAlign = HAlign::Left;
        fieldSmall->vAlign = VAlign::Top;
        fieldBig->text = upperCased(parts[1]);
        fieldBig->fontName = FONT_BIG;
        fieldBig->x = 7;
        fieldBig->y = -2;
        fieldBig->hAlign = HAlign::Left;
        fieldBig->vAlign = VAlign::Center;
    } else if (parts.size() >= 2) {
        fieldSmall->text = upperCased(parts[0]);
        fieldSmall->x = 7;
        fieldSmall->y = 1;
        fieldSmall->hAlign = HAlign::Left;
        fieldSmall->vAlign = VAlign::Center;
    } else {
        fieldBig->text = upperCased(line);
        fieldBig->x = 7;
        fieldBig->y = -4;
        fieldBig->hAlign = HAlign::Left;
    }
    bg = world.pictures.getImage(centered ? "tooltipCenterBg" : "tooltipBg");
    if (centered) {
        bg->x -= CENTER_SHIFT;
        fieldBig->x -= CENTER_SHIFT;
        fieldSmall->x -= CENTER_SHIFT;
    }
    // The negative scale flips the background to the other side of its x. The texts are moved
    // instead of flipped, as flipping would mirror their letters.
    if (mirrored) {
        bg->scaleX = -1;
        fieldBig->x -= MIRROR_SHIFT;
        fieldSmall->x -= MIRROR_SHIFT;
    }
    fieldBig->touchable = false;
    fieldSmall->touchable = false;
    holder->addChild(bg);
    holder->addChild(fieldBig);
    holder->addChild(fieldSmall);
}

void Speech::show() {
    holder->x = dx;
    holder->y = dy;
    if (world.layers.tooltip) world.layers.tooltip->addChild(holder);
    // The holder keeps this callback and the bubble keeps the holder, so a strong pointer here
    // would form a cycle and the bubble would not be freed. The bubble must already be owned by a
    // shared_ptr, which is why this cannot run in the constructor.
    std::weak_ptr<Speech> weak = weak_from_this();
    holder->onTouch([weak](TouchEvent& touch) {
        if (auto held = weak.lock()) held->touch(&touch);
    });
    // The starting tick differs with the list's length, so bubbles added one after another bob
    // slightly out of step.
    tick = static_cast<int>(world.tooltipList.size());
    world.tooltipList.add(shared_from_this());
}

// Tells a cell pointer that was set and has expired from one that was never set, which lock()
// cannot do. A bubble whose cell is gone therefore still counts as a cell bubble in `update`.
bool Speech::onCell() const {
    std::weak_ptr<TileEntity> never;
    return cellTarget.owner_before(never) || never.owner_before(cellTarget);
}

// `tick` now counts the frames of the fade, so a second call before the end starts the 30 frames
// again.
void Speech::remove() {
    dueRemove = true;
    tick = 0;
}

void Speech::doRemove() {
    world.tooltipList.remove(this);
    holder->removeFromParent();
}

void Speech::touch(TouchEvent* event) {
    if (!event) return;
    std::shared_ptr<TileEntity> cell = cellTarget.lock();
    if (cell) {
        if (event->phase == TOUCH_HOVER) hovered = true;
        if (event->phase == TOUCH_OUT || !event->interactsWith(holder.get())) hovered = false;
    }
    // Hovering is tracked above even while the bubble is faint, but taps on a bubble at half alpha
    // or less are dropped.
    if (holder->alpha <= 0.5) return;
    if (onTouch) {
        onTouch(*event);
        return;
    }
    if (event->phase == TOUCH_BEGAN) world.sound.sfx("button");
    if (cell) {
        cell->touch(event);
    } else if (auto actor = actorTarget.lock()) {
        actor->touch(event);
    }
}

void Speech::update() {
    ++tick;
    if (dueRemove && tick > REMOVE_FRAMES) {
        // The list may hold the last reference, so this one keeps the object alive until the
        // function has returned.
        auto keepAlive = shared_from_this();
        doRemove();
        return;
    }
    std::shared_ptr<Actor> actor = actorTarget.lock();
    bool cell = onCell();
    // A bubble whose actor is gone (or dead) stays invisible until it is removed.
    bool gone = !cell && (!actor || actor->dead);
    if (actor && actor->image) {
        dx = std::round(actor->image->x);
        dy = std::round(actor->image->y - actor->image->height() + 10);
    }
    // A lost actor hides the bubble at once, whereas `remove` lets it ease out.
    if (gone) holder->alpha = 0;
    double goal = gone || dueRemove ? 0 : 1;
    holder->alpha += (goal - holder->alpha) * 0.3;
    // Snaps x to an odd whole number: 100 gives 101, and 103 gives 105.
    holder->x = std::round(dx / 2) * 2 + 1;
    dropOffset *= 0.95;
    double bob = (cell ? std::sin(tick * 0.08) * 4 : 0) + (hovered ? 6 : 0);
    // `dropOffset` starts at -20 and shrinks by 5% a frame, so the bubble sinks into place from
    // above.
    holder->y += (dy + bob + dropOffset - holder->y) * 0.4;
    if (cell && bg) bg->color = hovered ? 0xDDDDDD : 0xFFFFFF;
    const LayerManager& layers = world.layers;
    double scaleGoal = layers.main && layers.main->scaleX == WORLD_ZOOM ? 0.64 : 1;
    double gap = scaleGoal - holder->scaleX;
    // The spring adds up the gaps of past frames, so the scale overshoots and swings back. From
    // 0.5 towards 1 the first step is 0.1 + 0.0375, giving 0.6375.
    spring += gap * 0.075;
    holder->scaleX = holder->scaleY = holder->scaleX + gap * 0.2 + spring;
}
