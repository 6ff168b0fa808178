#pragma once

#include <memory>
#include <string>

class MissionManager;
class Mission;
class Container;
class Image;
class TextField;
class TouchEvent;

// The detail box of the selected mission under the rows: its description, the reward bar
// (from which a random mission is declined) and the progression badge. Owned by the
// MissionManager, drawn in its panel.
class MissionInfo {
public:
    // Where the box rests below the three rows.
    static constexpr double REST_Y = 3 * 44 + 8;
    static constexpr double DROP = 6;

    MissionManager* manager;
    bool hidden = true;
    std::weak_ptr<Mission> target;
    // A mission was shown once: the box eases into place from then on.
    bool hadTarget = false;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> descriptionBg;
    std::shared_ptr<TextField> descriptionTxt;
    std::shared_ptr<Image> rewardBg;
    std::shared_ptr<TextField> rewardTxt;
    std::shared_ptr<Image> progressionBg;
    std::shared_ptr<TextField> progressionTxt;

    explicit MissionInfo(MissionManager* manager);
    void show(const std::shared_ptr<Mission>& mission);
    void hide();
    void setProgress(const std::string& text);
    void update();

private:
    void onReward(TouchEvent& event);
};
