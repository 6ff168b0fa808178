#pragma once

#include <memory>
#include <string>

class Player;
class Container;
class Image;
class TextField;
class TouchEvent;

// The raid summary shown in the keep after a raid: duration and floor, gold and items,
// enemies and experience, and the dungeon's boss, defeated or where it awaits. A touch on it
// or the back key closes it. Owned by Player, drawn on the `iap` layer.
class Battlelog {
public:
    static constexpr double HALF_WIDTH = 100;

    Player* player;
    bool hidden = true;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> bg;
    std::shared_ptr<TextField> durationTxt;
    std::shared_ptr<TextField> floorTxt;
    std::shared_ptr<TextField> goldTxt;
    std::shared_ptr<TextField> itemsTxt;
    std::shared_ptr<TextField> enemiesTxt;
    std::shared_ptr<TextField> experienceTxt;
    std::shared_ptr<TextField> bossTxt;
    std::shared_ptr<TextField> statusTxt;

    explicit Battlelog(Player* player);
    ~Battlelog();
    // Fills the texts from the raid counters and shows the summary.
    void show();
    void hide();
    void update();

private:
    void touch(TouchEvent& event);
};
