/*
 * Builds the title and pause screens once and then drives them each frame from the director's
 * state. In the menu the title is laid out and animated, during login both holders fade out, and
 * in pause the toggles and the layout are refreshed. One frame counter times the logo, the
 * buttons, the music and the changes of scene behind the title, so showing the title resets it.
 * Taps on the pause screen act through the settings, the save data and the director.
 */
#include "interface/TitleAndPause.h"

#include "app/Bg.h"
#include "app/Camera.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/DelayClock.h"
#include "base/Geometry.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "interface/Confirm.h"
#include "interface/Terms.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "platform/runtime/Log.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/SaveData.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

// An empty Image stands in for a picture the pool lacks, so the members built from it are never
// null. No position is set here, as the layout code does that later.
std::shared_ptr<Image> picture(Game& game, const std::string& name) {
    std::shared_ptr<Image> image = game.imagePool->getImage(name);
    if (!image) image = std::make_shared<Image>(nullptr);
    image->name = name;
    return image;
}

// A handler that acts on the touch-down only.
template <typename Fn>
void onTouchDown(DisplayObject& object, Fn fn) {
    object.onTouch([fn](TouchEvent& touch) {
        if (touch.phase == TOUCH_BEGAN) fn(touch);
    });
}

// Covers a share of the remaining distance per call: from 0 to 1 with share 0.5 the steps are 0.5,
// 0.75, 0.875. It is called once a frame, so the speed depends on the frame rate.
double ease(double value, double target, double share) {
    return value + (target - value) * share;
}

}  // namespace

TitleAndPause::TitleAndPause(UI* owner) : ui(owner) {
    buildTitle();
    buildPause();
    Game& game = *ui->director->game;
    game.layer->pause->visible = false;
    game.layer->pause->alpha = 0;
    hidePause();
}

TitleAndPause::~TitleAndPause() {
    titleHolder->removeFromParent();
    pauseHolder->removeFromParent();
}

void TitleAndPause::buildTitle() {
    Game& game = *ui->director->game;
    titleHolder = std::make_shared<Container>();
    titleHolder->visible = false;
    title = picture(game, "title");
    Geometry::centerImage(*title);
    title->y = LOGO_BUILT_Y;
    title->touchable = false;
    titleHolder->addChild(title);
    playBtn = picture(game, "button/playGuest");
    onTouchDown(*playBtn, [this](TouchEvent& touch) {
        // While consent is pending the handler returns before stopPropagation, so the touch
        // travels on instead of being used up by this button.
        if (consentPending()) return;
        play();
        touch.stopPropagation();
    });
    titleHolder->addChild(playBtn);
    creditsBtn = picture(game, "button/credits");
    onTouchDown(*creditsBtn, [this](TouchEvent&) {
        if (consentPending()) return;
        isCredits = true;
        ui->director->game->platform.log().line("SHOW CREDITS");
    });
    titleHolder->addChild(creditsBtn);
    versionTxt = std::make_shared<TextField>(60, 10, game.settings->version, SMALL_FONT, 8, TEXT_COLOR);
    versionTxt->touchable = false;
    titleHolder->addChild(versionTxt);
    noticeTxt = std::make_shared<TextField>(game.screen->width, 12, "", SMALL_FONT, 8, 0xE05A4A);
    noticeTxt->y = 48;
    noticeTxt->touchable = false;
    titleHolder->addChild(noticeTxt);
    game.layer->title->addChild(titleHolder);
}

void TitleAndPause::buildPause() {
    Game& game = *ui->director->game;
    pauseHolder = std::make_shared<Container>();
    idTxt = std::make_shared<TextField>(90, 10, "", SMALL_FONT, 8, TEXT_COLOR);
    idTxt->touchable = false;
    pauseHolder->addChild(idTxt);
    tapPause = picture(game, "paused");
    tapPause->touchable = false;
    pauseHolder->addChild(tapPause);
    saveBtn = picture(game, "button/save");
    onTouchDown(*saveBtn, [this](TouchEvent& touch) { saveTouch(touch); });
    pauseHolder->addChild(saveBtn);
    addToggle("button/inventoryPause", &Settings::inventoryPause, true);
    addToggle("button/screenshake", &Settings::screenshake, true);
    addToggle("button/screenflash", &Settings::screenflash, true);
    addToggle("button/zoom", &Settings::zoom, true);
    exitBtn = picture(game, "button/exit");
    onTouchDown(*exitBtn, [this](TouchEvent&) { exitToHub(); });
    pauseHolder->addChild(exitBtn);
    addToggle("button/tapUpgrades", &Settings::tapUpgrades, false);
    addToggle("button/godPowers", &Settings::godPowers, false);
    deleteBtn = picture(game, "button/delete");
    onTouchDown(*deleteBtn, [this](TouchEvent& touch) {
        deleteTouch();
        touch.stopPropagation();
    });
    pauseHolder->addChild(deleteBtn);
    game.layer->pause->addChild(pauseHolder);
    // Must follow the addToggle calls: the layout dereferences toggleFor for six options, which is
    // null for an option not yet added.
    arrangePause();
}

void TitleAndPause::addToggle(const std::string& name, bool Settings::*option, bool eased) {
    Game& game = *ui->director->game;
    toggles.push_back({picture(game, name), option, eased});
    // The handler keeps an index, not a reference, because a later push_back can move the vector's
    // elements. The toggles must therefore keep their order and stay in the list.
    std::size_t index = toggles.size() - 1;
    onTouchDown(*toggles.back().image, [this, index](TouchEvent& touch) {
        flip(toggles[index]);
        touch.stopPropagation();
    });
    pauseHolder->addChild(toggles.back().image);
}

// The member pointer itself is the key, so an option should have one toggle; with two, the first
// added is returned.
Image* TitleAndPause::toggleFor(bool Settings::*option) const {
    for (const Toggle& toggle : toggles)
        if (toggle.option == option) return toggle.image.get();
    return nullptr;
}

void TitleAndPause::flip(Toggle& toggle) {
    Game& game = *ui->director->game;
    Settings& settings = *game.settings;
    // A reference into the Settings object, so the flip takes effect there at once. The image is
    // not touched here; updatePause moves its alpha to match on the following frames.
    bool& value = settings.*toggle.option;
    value = !value;
    // Turning the flash or the shake on previews it.
    if (value && toggle.option == &Settings::screenflash) game.bg->flashTimer = 5;
    if (value && toggle.option == &Settings::screenshake) game.camera->shake(10);
    // The option is kept at once; the save button stays for its own once-a-visit save.
    ui->director->savedata->save();
}

// The button's alpha is the only record of whether this visit's save is spent: showPause sets 1, a
// save sets 0. Fading the button for looks would therefore also disable it.
void TitleAndPause::saveTouch(TouchEvent& touch) {
    // Once per visit: the spent button passes the touch on, which leaves the pause screen.
    if (saveBtn->alpha < 1) return;
    ui->director->savedata->save();
    saveBtn->alpha = 0;
    touch.stopPropagation();
}

void TitleAndPause::deleteTouch() {
    Director& director = *ui->director;
    // The clearing sits in the callback, so asking the question alone changes nothing. The
    // callback captures the Director and not this object.
    director.ui->confirm->show(DELETE_QUESTION, [&director] {
        director.savedata->clear();
        director.player->resetLevel = 0;
    });
}

// Starts the title animation over. With the counter at 0 the waits in updateTitle apply again, and
// the logo shrinks from its built scale of 2.5 to the scale for the consent state.
void TitleAndPause::showTitle() {
    tick = 0;
    titleHolder->visible = true;
    title->scaleX = title->scaleY = LOGO_BUILT_SCALE;
    title->alpha = playBtn->alpha = creditsBtn->alpha = versionTxt->alpha = 0;
    noticeTxt->text = ui->director->savedata->unreadableNotice;
}

// Full alpha makes the save button usable again for this visit.
void TitleAndPause::showPause() {
    pauseHolder->touchable = true;
    saveBtn->alpha = 1;
}

void TitleAndPause::hidePause() {
    pauseHolder->touchable = false;
}

void TitleAndPause::play() {
    Director& director = *ui->director;
    // Consent is checked here as well as in the button's handler because play is public and can be
    // called without a touch.
    if (director.state != Director::STATE_MENU || consentPending()) return;
    director.tick = 0;
    director.game->apis->backendDeviceLogin();
}

void TitleAndPause::exitToHub() {
    Director& director = *ui->director;
    // The order matters: delayed calls still pending from the floor being left run before goBase,
    // so they do not fire later in the hub.
    director.game->resume();
    director.delayClock->runAll();
    director.goBase();
}

bool TitleAndPause::consentPending() const {
    // The Terms object may be absent, which counts as nothing pending. After consent it may
    // remain, so the flag decides and not the pointer.
    const Terms* terms = ui->director->game->terms.get();
    return terms && terms->mustAgree;
}

void TitleAndPause::update() {
    ++tick;
    Director& director = *ui->director;
    const std::string& state = director.state;
    // Takes touches away from the pause buttons as soon as the state is no longer pause, even if
    // hidePause was not called.
    if (state != Director::STATE_PAUSE && pauseHolder->touchable) pauseHolder->touchable = false;
    if (state == Director::STATE_MENU) {
        updateTitle();
        // The counter is at least 1 here, so scenes are set up at frame 30 and then at 489, 978
        // and so on.
        if (tick == TITLE_MUSIC_FRAME || tick % TITLE_SCENE_FRAMES == 0) showTitleScene();
    } else if (state == Director::STATE_LOGIN) {
        // Both holders lose a fifth of their alpha per frame: 1, 0.8, 0.64.
        titleHolder->alpha = ease(titleHolder->alpha, 0, 0.2);
        pauseHolder->alpha = titleHolder->alpha;
    } else if (state == Director::STATE_PAUSE) {
        updatePause();
    }
}

void TitleAndPause::updateTitle() {
    Game& game = *ui->director->game;
    bool shown = !isCredits;
    playBtn->touchable = creditsBtn->touchable = shown;
    if (!shown) {
        // Zeroed each frame while the credits show. If the counter is past 50 when they close,
        // logo and buttons fade in together, without the staggered start.
        title->alpha = playBtn->alpha = creditsBtn->alpha = versionTxt->alpha = 0;
        return;
    }
    const ScreenManager& screen = *game.screen;
    // Positions are worked out anew each frame, which is how the title follows a change of screen
    // size, since resize does nothing. On a screen 400 high play stands at 240; if it is 20 high,
    // credits stand at 240 + 20 + 10 = 270.
    playBtn->x = (screen.width - playBtn->width()) / 2;
    playBtn->y = screen.height / 2.0 + PLAY_BELOW_MIDDLE;
    creditsBtn->x = (screen.width - creditsBtn->width()) / 2;
    creditsBtn->y = playBtn->y + playBtn->height() + CREDITS_BELOW_PLAY;
    versionTxt->x = (screen.width - versionTxt->width()) / 2;
    versionTxt->y = creditsBtn->y + creditsBtn->height() + VERSION_BELOW_CREDITS;
    title->x = screen.width / 2.0;
    if (tick == TITLE_MUSIC_FRAME) game.soundManager->play("title");
    // True at frames 120, 240 and so on. The logo then jumps 0.15 above its resting scale, 1 while
    // consent is pending and 2 afterwards, and eases back over the next frames.
    bool pulse = tick % PULSE_FRAMES == 0;
    if (consentPending()) {
        title->y = LOGO_PENDING_Y;
        if (tick > 10) title->alpha = ease(title->alpha, 1, 0.05);
        title->scaleX = title->scaleY = pulse ? 1.15 : ease(title->scaleX, 1, 0.1);
        // Only the alpha drops here; the buttons stay touchable, so the consentPending checks in
        // their handlers are what holds taps back.
        playBtn->alpha = creditsBtn->alpha = versionTxt->alpha = 0;
        return;
    }
    // Slides the logo down once consent is given: from 110 the first steps are 124 and 135.2. On a
    // start without the panel it slides from its built height of 150.
    title->y = ease(title->y, LOGO_AGREED_Y, 0.2);
    if (tick > 10) {
        title->scaleX = title->scaleY = ease(title->scaleX, 2, 0.1);
        title->alpha = ease(title->alpha, 1, 0.05);
    }
    if (pulse) title->scaleX = title->scaleY = 2.15;
    // The parts appear in turn: the version at once on frame 21, play fading in from frame 41 and
    // credits from frame 51.
    if (tick > 20) versionTxt->alpha = 1;
    if (tick > 40) playBtn->alpha = ease(playBtn->alpha, 1, 0.5);
    if (tick > 50) creditsBtn->alpha = ease(creditsBtn->alpha, 1, 0.5);
}

void TitleAndPause::updatePause() {
    Game& game = *ui->director->game;
    // The login state faded this holder together with the title, so without this reset the pause
    // screen would stay faint.
    pauseHolder->alpha = 1;
    for (Toggle& toggle : toggles) {
        // An option that is on shows at full alpha, one that is off at half. An eased toggle
        // switched off goes 1, 0.8, 0.68 toward 0.5.
        double target = (*game.settings).*toggle.option ? 1 : 0.5;
        toggle.image->alpha = toggle.eased ? ease(toggle.image->alpha, target, 0.4) : target;
    }
    idTxt->text = game.apis->backendId;
    // Repeated each frame because the identifier text and the screen size can change while paused.
    arrangePause();
}

// Lays the rows out from the top with y as a running cursor: centre and pair place their objects
// and return the bottom edge of the row, to which the caller adds the gap.
void TitleAndPause::arrangePause() {
    const ScreenManager& screen = *ui->director->game->screen;
    double middle = screen.width / 2.0;
    auto centre = [middle](DisplayObject& object, double top) {
        object.x = middle - object.width() / 2;
        object.y = top;
        return top + object.height();
    };
    auto pair = [middle](DisplayObject& left, DisplayObject& right, double top) {
        // With the middle at 200, a left button 60 wide starts at 200 - 8 - 60 = 132 and the right
        // one at 208. The taller of the two sets where the next row begins.
        left.x = middle - COLUMN_GAP - left.width();
        right.x = middle + COLUMN_GAP;
        left.y = right.y = top;
        return top + std::max(left.height(), right.height());
    };
    auto toggle = [this](bool Settings::*option) -> DisplayObject& { return *toggleFor(option); };
    constexpr double GAP = 8;
    double y = screen.height / 2.0 - 170;
    y = centre(*idTxt, y) + GAP;
    y = centre(*tapPause, y) + GAP * 2;
    y = pair(*saveBtn, toggle(&Settings::inventoryPause), y) + GAP;
    y = pair(toggle(&Settings::screenshake), toggle(&Settings::screenflash), y) + GAP;
    y = centre(toggle(&Settings::zoom), y) + GAP;
    y = centre(*exitBtn, y) + GAP;
    y = pair(toggle(&Settings::tapUpgrades), toggle(&Settings::godPowers), y);
    // Delete stands well apart from the rest.
    centre(*deleteBtn, y + GAP * 8);
}

void TitleAndPause::showTitleScene() {
    Director& director = *ui->director;
    Random& utils = *director.game->random;
    LevelInfo& info = *director.levelManager->levelInfo;
    // Dungeon and floor are both stored before init, which is handed only the dungeon number.
    info.currentDungeonNumber = static_cast<int>(utils.rndInt(1, 4));
    info.currentFloor = static_cast<int>(utils.rndInt(1, 6));
    director.levelManager->init(info.currentDungeonNumber);
}
