#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AdOffer;
class Container;
class Image;
class TextField;
class TouchEvent;

// The house video: a trailer page of our own in the native web view, with a 30-second
// countdown that runs once the page reports playback, and a close button after it. The three
// configured videos take turns in an order shuffled once per run. A page that never reports
// playback shows the close button after 45 seconds of wall time; closing it then pays nothing.
// Owned by AdOffer.
class AdVideo {
public:
    static constexpr int WATCH_FRAMES = 1800;
    static constexpr int64_t NO_PLAYBACK_CLOSE_MS = 45000;
    static constexpr double COUNTDOWN_RIGHT = 40;
    static constexpr double CLOSE_RIGHT = 32;

    AdOffer* adOffer;
    bool supported = false;
    std::vector<std::string> list;
    std::size_t index = 0;
    std::string videoID;
    std::string url;
    int timer = 0;
    bool playing = false;
    // The web view shows the page.
    bool showing = false;
    int64_t shownAtMs = 0;

    std::shared_ptr<Container> strip;
    std::shared_ptr<Image> closeButton;
    std::shared_ptr<TextField> countdown;

    explicit AdVideo(AdOffer* adOffer);
    ~AdVideo();

    void show();
    // The close button: a watched video pays through the reward handler; then the page goes.
    void completed();
    // Disposes the page (if any) and gives the world and the HUD back.
    void hide();
    void update();
    // Whether the video was watched to the end of its countdown.
    bool watched() const { return playing && timer <= 0; }

    // The page's reports, through its script bridge.
    void addressChanged(const std::string& address);
    void scriptMessage(const std::string& message);

private:
    bool reported = false;
    void closeTouch(TouchEvent& touch);
    void openLink();
};
