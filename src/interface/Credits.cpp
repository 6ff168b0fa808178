/*
 * Places a fixed set of pictures around the screen centre and eases each one between two offsets.
 * The constructor registers them through `add` and then hangs press handlers on some, looked up by
 * name. The handlers only open a page or clear `isCredits`; `update` reads that flag and does the
 * fading and gliding.
 */
#include "interface/Credits.h"

#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/Geometry.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/browser/Browser.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchEvent.h"

Credits::Credits(UI* owner) : ui(owner) {
    holder = std::make_shared<Container>();
    holder->alpha = 0;
    holder->visible = false;
    // The upper row is built wider apart, so that it glides inward the first time it shows.
    add("zelkin", -80, -120, -80, -120, -100);
    add("sponsor", 80, -120, 80, -120, 100);
    add("artLogo", 0, 30, 0, 30, 0);
    add("credits1", -80, -200, -80, -200, -100);
    add("credits2", 80, -200, 80, -200, 100);
    add("credits3", 0, -30, 0, -30, 0);
    // Shown 20 pixels above its rest place, so it rises as the screen opens.
    add("credits4", 0, 150, 0, 130, 0);
    // The raw pointer stays valid because the entry in `elements` shares ownership of the image.
    returnBtn = add("button/returnTitle", 0, 230, 0, 220, 0).image.get();
    auto onDown = [](Image& image, auto fn) {
        image.onTouch([fn](TouchEvent& touch) {
            if (touch.phase == TOUCH_BEGAN) fn(touch);
        });
    };
    onDown(*returnBtn, [this](TouchEvent&) { ui->titleAndPause->isCredits = false; });
    // The lookup result is used unchecked, so this name and the two below must match those passed
    // to `add`.
    onDown(*element("zelkin")->image, [this](TouchEvent& touch) {
        openPage(DEVELOPER_PAGE);
        touch.stopPropagation();
    });
    onDown(*element("sponsor")->image, [this](TouchEvent& touch) {
        openPage(MAKER_SITE);
        touch.stopPropagation();
    });
    onDown(*element("artLogo")->image, [this](TouchEvent& touch) {
        openPage(ART_SITE);
        touch.stopPropagation();
    });
    ui->director->game->layer->ui->addChild(holder);
}

Credits::~Credits() {
    holder->removeFromParent();
}

// The returned reference points into `elements`, and a later `add` can reallocate the vector, so
// use it at once and do not keep it.
Credits::Element& Credits::add(const std::string& name, double restX, double restY, double shownX,
                               double shownY, double builtX) {
    Game& game = *ui->director->game;
    std::shared_ptr<Image> image = game.imagePool->getImage(name);
    if (!image) image = std::make_shared<Image>(nullptr);
    image->name = name;
    Geometry::centerImage(*image);
    holder->addChild(image);
    elements.push_back({image, restX, restY, shownX, shownY, builtX, restY});
    return elements.back();
}

Credits::Element* Credits::element(const std::string& name) {
    for (Element& each : elements)
        if (each.image->name == name) return &each;
    return nullptr;
}

void Credits::openPage(const char* address) {
    ui->director->game->platform.browser().open(address);
}

void Credits::update() {
    Director& director = *ui->director;
    bool shown = ui->titleAndPause->isCredits;
    // Once the credits are closed, the fade-out runs only in the menu; in other states everything
    // stays as it is.
    if (!shown && director.state != Director::STATE_MENU) return;
    if (shown) {
        holder->visible = true;
        holder->alpha += (1 - holder->alpha) * 0.2;
    } else {
        holder->alpha += (0 - holder->alpha) * 0.2;
        // Alpha shrinks by a fifth per update, so from 1 it drops below 0.1 on the eleventh.
        if (holder->alpha < 0.1) holder->visible = false;
    }
    const ScreenManager& screen = *director.game->screen;
    for (Element& each : elements) {
        // Offsets are eased apart from the screen centre, so a resize moves the pictures at once.
        // An x of 100 heading for 80 goes 96, 92.8.
        each.x += ((shown ? each.shownX : each.restX) - each.x) * 0.2;
        each.y += ((shown ? each.shownY : each.restY) - each.y) * 0.2;
        each.image->x = screen.centerW + each.x;
        each.image->y = screen.centerH + each.y;
    }
}
