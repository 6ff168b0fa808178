#pragma once

#include <memory>

class Hero;
class Container;
class Image;
class TextField;

// The hero's buff list: a background, a bottom edge and a text in a container that is never
// put on a layer, so it shows nothing. Built, updated and removed with its hero, which owns it.
class HeroBuffsUI {
public:
    Hero* hero;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> bg;
    std::shared_ptr<Image> bottom;
    std::shared_ptr<TextField> txt;

    explicit HeroBuffsUI(Hero* hero);
    ~HeroBuffsUI();
    void update() {}
    void remove() {}
};
