#pragma once

#include <memory>
#include <string>
#include <vector>

class UI;
class AdOfferItem;
class AdVideo;
class Container;
class Image;
class TouchEvent;

// The rewarded-video offers: the HUD icon, the panel of offer rows, the reward each row pays
// after a watched video (items into the bag or a twenty-minute buff of the party, always with
// the ad sickness), the double-gold request of the offline earnings, and the listener of the
// advertising service. Where the device has a web view the video is the house video
// (AdVideo); else the service's. Builds without the device flag pay at once. Owned by UI.
class AdOffer {
public:
    static constexpr int BUFF_FRAMES = 72000;
    static constexpr int SICKNESS_FRAMES = 3600;
    static constexpr const char* SICKNESS = "adWatched";
    static constexpr double ICON_RIGHT = 53;
    static constexpr double ICON_TOP = 87;
    static constexpr double PANEL_LEFT_OF_CENTRE = 130;
    static constexpr double PANEL_ABOVE_CENTRE = 103;
    // A touch this far below the panel's top accepts; one this close closes.
    static constexpr double ACCEPT_BELOW = 150;
    static constexpr double CLOSE_STRIP = 44;

    UI* ui;
    bool offerAvailable = false;
    bool isDoubleGold = false;
    bool opened = false;
    bool hidden = true;
    AdOfferItem* currentOffer = nullptr;
    std::vector<std::unique_ptr<AdOfferItem>> offerList;
    std::unique_ptr<AdVideo> adVideo;

    std::shared_ptr<Image> icon;
    std::shared_ptr<Container> panel;
    std::shared_ptr<Image> bg;

    explicit AdOffer(UI* ui);
    ~AdOffer();

    void show();
    void hide();
    void open();
    void close();
    // The panel's lower zone (or the offline earnings): the video for the chosen reward.
    void accept();
    // Pays the chosen offer after a video, or doubles the offline gold.
    void getReward();
    // A video was watched to its end (the service's reward, or the house video's close).
    void rewardHandler();
    // The service could not show its video: the payload is its JSON failure report.
    void showFailed(const std::string& payload);
    void update();

private:
    void buildPanel();
    void listenToService();
    void playVideo();
    void pay(const std::string& reward);
    void iconTouch(TouchEvent& touch);
    void touch(TouchEvent& touch);
    void placeIcon();
};
