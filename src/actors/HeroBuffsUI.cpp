/*
 * Builds the buff list's parts with no pictures and an empty text, then adds them to the holder in
 * order: background, bottom edge, text.
 */
#include "actors/HeroBuffsUI.h"

#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"

HeroBuffsUI::HeroBuffsUI(Hero* owner)
    : hero(owner),
      holder(std::make_shared<Container>()),
      bg(std::make_shared<Image>(nullptr)),
      bottom(std::make_shared<Image>(nullptr)),
      txt(std::make_shared<TextField>(100, 10, "", "04b03_8", 8)) {
    holder->addChild(bg);
    holder->addChild(bottom);
    holder->addChild(txt);
}

HeroBuffsUI::~HeroBuffsUI() = default;
