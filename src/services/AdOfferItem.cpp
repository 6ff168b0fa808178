/*
 * Shows one offer as a line of text on the owner's panel and keeps the owner's currentOffer in
 * step with the row touched last; update() eases its brightness.
 */
#include "services/AdOfferItem.h"

#include "platform/engine/Container.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "services/AdOffer.h"

AdOfferItem::AdOfferItem(AdOffer* owner, Row row) : adOffer(owner), data(std::move(row)) {
    // Two lines of the font need 32 pixels: the box grows by one above and below its place.
    text = std::make_shared<TextField>(160, 32, data.txt, "16bfZX");
    text->hAlign = HAlign::Left;
    text->vAlign = VAlign::Center;
    text->x = data.x;
    text->y = data.y - 1;
    text->name = "offer";
    text->alpha = 0.6;
    text->onTouch([this](TouchEvent& t) { touch(t); });
    adOffer->panel->addChild(text);
}

AdOfferItem::~AdOfferItem() {
    text->removeFromParent();
}

void AdOfferItem::select() {
    // Touching the chosen row again clears it and sets it anew, so it stays selected.
    if (adOffer->currentOffer) adOffer->currentOffer->deselect();
    selected = true;
    adOffer->currentOffer = this;
}

void AdOfferItem::deselect() {
    selected = false;
    // Only the row that is current may clear the pointer.
    if (adOffer->currentOffer == this) adOffer->currentOffer = nullptr;
}

void AdOfferItem::touch(TouchEvent& event) {
    if (event.phase != TOUCH_BEGAN) return;
    select();
    event.stopPropagation();
}

void AdOfferItem::update() {
    double target = selected ? 1 : 0.6;
    // From 0.6 a selected row goes to 0.72, then 0.804, nearing 1.
    text->alpha += (target - text->alpha) * 0.3;
}
