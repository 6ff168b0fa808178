#pragma once

#include <memory>
#include <string>

class AdOffer;
class TextField;
class TouchEvent;

// One row of the rewarded-video offers ("Offers" of the main data): what it says, the reward
// kind it pays and where it stands; a touch selects it. Owned by AdOffer's offerList.
class AdOfferItem {
public:
    struct Row {
        std::string txt;
        std::string reward;
        double x = 0;
        double y = 0;
    };

    AdOffer* adOffer;
    Row data;
    bool selected = false;
    std::shared_ptr<TextField> text;

    AdOfferItem(AdOffer* adOffer, Row row);
    ~AdOfferItem();
    // Deselects the current row, then makes this one the current offer.
    void select();
    void deselect();
    void update();

private:
    void touch(TouchEvent& touch);
};
