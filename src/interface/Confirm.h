#pragma once

#include <functional>
#include <memory>
#include <string>

class UI;
class Container;
class Image;
class TextField;
class TouchEvent;

// The one yes/no dialog; every question of the game goes through `show`. A new question
// first answers a pending one no. The release decides: in the left half of the screen yes,
// else no. A question shown as owning the game's "wait" state (the capture questions) also
// returns the Director to its previous state when answered no. Owned by UI; drawn on the
// `confirm` layer, over the title and pause screens.
class Confirm {
public:
    static constexpr const char* FONT = "04b03_8";
    static constexpr double RISE = 97;
    static constexpr double REST_ABOVE_CENTRE = 62;
    static constexpr double SUNK_ABOVE_CENTRE = 37;
    static constexpr double HALF_WIDTH = 68;

    UI* ui;
    std::shared_ptr<Image> bg;
    std::shared_ptr<TextField> txt;
    std::shared_ptr<Container> holder;
    bool hidden = true;
    // The question as shown, upper-cased.
    std::string text;

    explicit Confirm(UI* ui);
    ~Confirm();
    // Asks the question: `yes` runs on yes, `no` (if any) on no. With ownsWait, a no also
    // leaves the "wait" state that the question stands for.
    void show(const std::string& question, std::function<void()> yes, std::function<void()> no = nullptr,
              bool ownsWait = false);
    void yes();
    void no();
    // Dismisses the question without calling anything.
    void hide() { hidden = true; }
    void update();

private:
    std::function<void()> toDo;
    std::function<void()> toDont;
    bool ownsWait = false;
    void touch(TouchEvent& event);
};
