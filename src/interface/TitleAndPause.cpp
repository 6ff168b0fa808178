#include "interface/TitleAndPause.h"

#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/LayerManager.h"
#include "frame/MyUtils.h"
#include "frame/ScreenManager.h"
#include "frame/Settings.h"
#include "frame/SoundManager.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Quad.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "services/APIs.h"
#include "services/SaveData.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

// A named button: a coloured plate with a label that does not take touches itself.
std::shared_ptr<Container> makeButton(const std::string& name, const std::string& label, double width,
                                      double height, std::function<void()> onTap) {
    auto button = std::make_shared<Container>();
    auto plate = std::make_shared<Quad>(width, height, 0x5D275D);
    plate->name = name;
    button->addChild(plate);
    auto text = std::make_shared<TextField>(width, height, label, TitleAndPause::BUTTON_FONT);
    text->touchable = false;
    button->addChild(text);
    plate->addEventListener("touch", [onTap = std::move(onTap)](Event& event) {
        auto& touch = static_cast<TouchEvent&>(event);
        if (touch.phase == "ended") onTap();
    });
    return button;
}

}  // namespace

TitleAndPause::TitleAndPause(UI* ui) : ui(ui) {
    buildTitle();
    buildPause();
}

void TitleAndPause::buildTitle() {
    Game& game = *ui->director->game;
    double w = game.screen->width;
    titleScreen = std::make_shared<Container>();
    auto name = std::make_shared<TextField>(w, 60, "QUILLMERE 2", TitleAndPause::TITLE_FONT, -1, 0xFFCD75);
    name->y = 110;
    name->touchable = false;
    titleScreen->addChild(name);
    auto version =
        std::make_shared<TextField>(w, 16, "v" + game.settings->version, TitleAndPause::SMALL_FONT);
    version->y = 170;
    version->touchable = false;
    titleScreen->addChild(version);
    auto button = makeButton("button/play", "PLAY", 140, 44, [this] { play(); });
    button->x = (w - 140) / 2;
    button->y = 300;
    titleScreen->addChild(button);
    game.layer->title->addChild(titleScreen);
}

void TitleAndPause::buildPause() {
    Game& game = *ui->director->game;
    double w = game.screen->width;
    pauseScreen = std::make_shared<Container>();
    auto label = std::make_shared<TextField>(w, 40, "PAUSED", TitleAndPause::TITLE_FONT);
    label->y = 120;
    label->touchable = false;
    pauseScreen->addChild(label);
    auto exit = makeButton("button/exit", "EXIT", 120, 36, [this] { exitToHub(); });
    exit->x = w / 2 - 130;
    exit->y = 300;
    pauseScreen->addChild(exit);
    auto save = makeButton("button/save", "SAVE", 120, 36, [this] { ui->director->savedata->save(); });
    save->name = "saveButton";
    save->x = w / 2 + 10;
    save->y = 300;
    pauseScreen->addChild(save);
    pauseScreen->touchable = false;
    game.layer->pause->addChild(pauseScreen);
}

void TitleAndPause::showTitle() {
    tick = 0;
    ui->director->game->layer->title->visible = true;
    titleScreen->visible = true;
}

void TitleAndPause::showPause() {
    pauseTouchable = true;
    pauseScreen->touchable = true;
    if (auto save = pauseScreen->getChildByName("saveButton")) save->visible = true;
}

void TitleAndPause::hidePause() {
    pauseTouchable = false;
    pauseScreen->touchable = false;
}

void TitleAndPause::play() {
    Director& director = *ui->director;
    if (director.state != Director::STATE_MENU) return;
    director.tick = 0;
    director.game->apis->backendDeviceLogin();
}

void TitleAndPause::exitToHub() {
    Director& director = *ui->director;
    director.game->resume();
    director.delayClock->runAll();
    director.goBase();
}

void TitleAndPause::update() {
    ++tick;
    Director& director = *ui->director;
    if (tick == TITLE_MUSIC_FRAME) director.game->soundManager->play("title");
    if (director.state != Director::STATE_MENU) return;
    if (tick == TITLE_MUSIC_FRAME || tick % TITLE_SCENE_FRAMES == 0) showTitleScene();
}

void TitleAndPause::showTitleScene() {
    Director& director = *ui->director;
    MyUtils& utils = *director.game->utils;
    LevelInfo& info = *director.levelManager->levelInfo;
    info.currentDungeonNumber = static_cast<int>(utils.rndInt(1, 4));
    info.currentFloor = static_cast<int>(utils.rndInt(1, 6));
    director.levelManager->init(info.currentDungeonNumber);
}

void TitleAndPause::resize() {}
