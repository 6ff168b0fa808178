#pragma once

#include <memory>
#include <string>

class UI;
class Game;
class Player;
class Image;

// The pointer arrow that shows where the story asks the player to tap. The label of the
// current dialogue line picks its place each frame; it bobs by 4 x sin(0.1 x tick). Owned by
// UI, drawn on the `iap` layer.
class Tutorial {
public:
    static constexpr double HALF_TURN = 3.14159265358979323846;
    static constexpr double RIGHT = 0;
    static constexpr double DOWN = HALF_TURN / 2;
    static constexpr double LEFT = HALF_TURN;
    static constexpr double UP = -HALF_TURN / 2;
    // The keep cell of the stairs down to the dungeons.
    static constexpr int STAIRS_COLUMN = 14;
    static constexpr int STAIRS_ROW = 11;

    UI* ui;
    Game* game;
    Player* player;
    int tick = 0;
    std::shared_ptr<Image> arrow;

    explicit Tutorial(UI* ui);
    ~Tutorial();
    void update();
    // The bob of the frame now.
    double bob() const;

private:
    void place(double x, double y, double rotation);
    // Points up from the left edge, rising with the drag the line asks for.
    void rise(double speed);
    void pointAtStairs();
    // "godHand2": the God Hand plate in the open wallet drawer, else the folded drawer.
    void pointAtHandPlate(bool folded);
    // Down at the bag icon.
    void pointAtBag();
    bool pointAt(const std::string& label);
};
