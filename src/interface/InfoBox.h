#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/Container.h"

class UI;

// The info panel that describes a tapped figure, skill or item, and the "Loading..." box.
// Owned by UI.
class InfoBox {
public:
    static constexpr const char* SPRITE_CLICK = "spriteClick";

    UI* ui;
    // The panel's display holder; the map's figures send it "spriteClick" with themselves.
    std::shared_ptr<Container> holder = std::make_shared<Container>();
    bool visible = false;
    bool loading = false;
    int closeCountdown = 0;

    explicit InfoBox(UI* ui) : ui(ui) {}
    void showLoading() { loading = visible = true; }
    // Shows a record (an item's or a monster's) until hidden.
    void show(const nlohmann::json& record) {
        shownRecord = record;
        visible = true;
        closeCountdown = 0;
    }
    nlohmann::json shownRecord;
    // Closes the panel after delay frames unless a closing countdown already runs.
    void hide(int delay = 5);
    void stopLoading() { loading = visible = false; }
    void update();
};
