/*
 * Builds the services in dependency order and then drives them one frame at a time. Two separate
 * states steer this: the state held here chooses between a normal frame and a clear frame, while
 * the Director's state names the screen the player is on and decides what start, pause and resume
 * may do. Each engine frame goes through frame, which catches exceptions, to step, which picks the
 * kind of frame. Pausing stores the Director's state in prevState and resuming restores it, so the
 * two must stay paired.
 */
#include "app/Game.h"

#include <exception>
#include <filesystem>

#include "actors/Bullet.h"
#include "app/Bg.h"
#include "app/Camera.h"
#include "app/Director.h"
#include "app/InputManager.h"
#include "app/Notice.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/BulletPool.h"
#include "base/DataCheckCache.h"
#include "base/DataValidator.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Observer.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "interface/Battlelog.h"
#include "interface/Confirm.h"
#include "interface/InfoBox.h"
#include "interface/QuestManager.h"
#include "interface/Terms.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsGate.h"
#include "platform/clock/Clock.h"
#include "platform/demo/DemoAtlas.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FontRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Texture.h"
#include "platform/engine/TextureAtlas.h"
#include "platform/runtime/AppRuntime.h"
#include "platform/runtime/Log.h"
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/Gold.h"
#include "player/Party.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/AdOffer.h"
#include "services/AdVideo.h"
#include "services/GodPowers.h"
#include "services/Offerwall.h"
#include "services/OfflineEarn.h"
#include "services/SaveData.h"
#include "services/Shop.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

// The display root has to exist before buildServices runs, since the layers, the engine and the
// input listeners all attach to it.
Game::Game(Platform& platform, Engine* engine, const std::string& dataFolder)
    : platform(platform), engine(engine) {
    root = std::make_shared<Container>();
    buildServices(dataFolder);
}

Game::~Game() = default;

// Debug builds check the data as a whole and log every problem found. Data files that
// passed before, byte for byte, are not checked again; changed or unknown ones always are.
void Game::checkData() {
    // The record of checked data lives in the save folder. Only a result without problems is
    // remembered, so faulty data is checked and logged again at every start.
    DataCheckCache cache(platform.saveDir() + "/" + DataCheckCache::FILE_NAME);
    uint64_t version = DataCheckCache::versionOf(embed->dataFolder);
    if (cache.passed(version)) return;
    std::vector<std::string> problems = validateData(*embed);
    for (const std::string& problem : problems) platform.log().line("DATA: " + problem);
    if (problems.empty()) cache.remember(version);
}

void Game::buildServices(const std::string& dataFolder) {
    // The one random source: seeded by --seed before anything draws, else unseeded.
    if (engine && engine->options().seed)
        random = std::make_unique<Random>(*engine->options().seed);
    else
        random = std::make_unique<Random>();
    platform.analytics().init(Settings::ANALYTICS_PROPERTY);
    settings = std::make_unique<Settings>();
    layer = std::make_unique<LayerManager>(root);
    if (engine) {
        // The handler is registered while most services are still unbuilt, so the engine must not
        // run a frame until the constructor has finished: a normal frame uses apis, bg, terms and
        // notice without checking them.
        engine->setRoot(root, [this](double passedTime) {
            if (!engineStopped) frame(passedTime);
        });
    }
    embed = std::make_unique<Embed>(dataFolder);
    json = &embed->json;
#ifndef NDEBUG
    checkData();
#endif
    loadPictures();
    // Both lambdas look up their value when called, not now: a later change of zoom is seen, and a
    // run without an atlas gets an empty texture pointer.
    imagePool = std::make_unique<ImagePool>(
        [this](const std::string& name) {
            return atlas ? atlas->getTexture(name) : std::shared_ptr<Texture>();
        },
        [this] { return settings->zoom; });
    bulletPool = std::make_unique<BulletPool<Bullet>>();
    screen = std::make_unique<ScreenManager>(this);
    input = std::make_unique<InputManager>(this);
    camera = std::make_unique<Camera>(this, layer->main);
    soundManager = std::make_unique<SoundManager>(this);
    // init is a second step so that game->director is already set while the Director builds its
    // world.
    director = std::make_unique<Director>(this);
    director->init();
    apis = std::make_unique<APIs>(this);
    bg = std::make_unique<Bg>(this);
    terms = std::make_unique<Terms>(this);
    notice = std::make_unique<Notice>(this);

    // The save is loaded only once all the services above exist, and the shop items are created
    // after it.
    director->savedata->load();
    director->player->shop().createItems();
    director->ui->titleAndPause->showTitle();
    resize();
}

void Game::loadPictures() {
    // The pictures exist once the content tools have built them.
    std::string folder = QUILLMERE_ASSET_DIR;
    // Without an engine or a built atlas.xml, atlas stays null. When set, it is a plain pointer
    // into embed, which owns the pictures.
    if (engine && std::filesystem::exists(folder + "/atlas.xml")) {
        embed->loadPictures(folder, engine->fonts());
        atlas = embed->atlas.get();
    }
    // Until the game's fonts are built, the title speaks in the engine's own small font.
    if (engine && !engine->fonts().has(TitleAndPause::TITLE_FONT)) {
        // Only the title font is tested, and the one demo font is then registered under all three
        // names, so title, button and small text look alike until the real fonts exist.
        auto demoAtlas = DemoAtlas::atlas();
        engine->fonts().registerFont(DemoAtlas::font(*demoAtlas), TitleAndPause::TITLE_FONT);
        engine->fonts().registerFont(DemoAtlas::font(*demoAtlas), TitleAndPause::BUTTON_FONT);
        engine->fonts().registerFont(DemoAtlas::font(*demoAtlas), TitleAndPause::SMALL_FONT);
    }
}

// Polling sits inside the try so that an error raised by a service's answer is reported like any
// other. An exception drops the rest of that frame only: if the Director's update throws, the
// background, sound and camera are not updated until the next frame.
void Game::frame(double passedTime) {
    try {
        // What the outside services answered since the last frame arrives first.
        platform.poll();
        step(passedTime);
    } catch (const std::exception& error) {
        onError(error.what());
    } catch (...) {
        onError("unknown error");
    }
}

// Any state other than the three clear states gets a normal frame, including the initial "init".
void Game::step(double passedTime) {
    if (state == GAME_GARBAGE1 || state == GAME_GARBAGE2 || state == GAME_GARBAGE_ENDED) {
        clearFrame();
    } else {
        normalFrame(passedTime);
    }
}

// Runs one step of the clear per call: "garbage1" to "garbage2" to "garbageEnded" to "game". The
// bullets and delayed calls go in the second step, and the old level in the third, just before the
// stored continuation runs.
void Game::clearFrame() {
    // Each clear frame moves the state on before its work, so that an error in the work
    // cannot hold the loop in the clear, and a clear asked for by the continuation is kept.
    if (state == GAME_GARBAGE1) {
        state = GAME_GARBAGE2;
        collectHint();
    } else if (state == GAME_GARBAGE2) {
        state = GAME_GARBAGE_ENDED;
        bulletPool->dispose();
        director->player->goingNext = false;
        director->delayClock->purge();
        collectHint();
    } else {
        state = GAME_RUNNING;
        director->levelManager->clear();
        // The continuation is moved out and the field emptied before the call, because the
        // continuation may store a new one for another clear; emptying the field afterwards would
        // lose it.
        auto continuation = std::move(director->afterClearFunction);
        director->afterClearFunction = nullptr;
        if (continuation) continuation();
    }
}

void Game::normalFrame(double passedTime) {
    // The freeze is counted in normal frames and drops before the Director updates: with sleep at
    // 3, the Director sees 2, 1 and then 0. Clear frames leave it unchanged.
    if (sleep > 0) --sleep;
    apis->update();
    layer->update(fadeState());
    director->update(passedTime);
    bg->update();
    soundManager->update();
    camera->update();
    terms->update();
    notice->update();
}

// Translates the Director's state into what the layers need. "wait" counts as the hub, and the
// login matches no branch, so it keeps the default screen of FadeState. panelShown is worked out
// for the hub only.
LayerManager::FadeState Game::fadeState() const {
    using Screen = LayerManager::Screen;
    const std::string& state = director->state;
    LayerManager::FadeState now;
    now.tick = director->tick;
    if (state == Director::STATE_MENU) {
        now.screen = Screen::Menu;
    } else if (state == Director::STATE_HUB || state == Director::STATE_WAIT) {
        now.screen = Screen::Hub;
        Player& player = *director->player;
        now.panelShown = !player.offlineEarn().hidden || !player.battlelog().hidden;
    } else if (state == Director::STATE_DUNGEON) {
        now.screen = Screen::Dungeon;
    } else if (state == Director::STATE_PAUSE) {
        now.screen = Screen::Pause;
    }
    return now;
}

void Game::collectHint() {
    platform.runtime().collectGarbage();
}

void Game::start() {
    // A login that answers after the player chose to play offline must not build the hub again.
    if (director->state != Director::STATE_LOGIN) return;
    input->emptyClick();
    director->ui->infoBox->stopLoading();
    // Passing false builds the hub at once instead of waiting for the clear frames. The state is
    // then assigned directly, so this assignment logs nothing and leaves prevState alone.
    director->goBase(Director::STATE_HUB, false);
    director->state = Director::STATE_HUB;
    // The offline question stands only for the login.
    Confirm& confirm = *director->ui->confirm;
    if (!confirm.hidden && confirm.text == Director::OFFLINE_QUESTION) confirm.hide();
    director->observer->event(Observer::EVENT_START_GAME);
}

void Game::pause() {
    const std::string& now = director->state;
    // Pausing twice would store "pause" in prevState, and resume would then restore the pause
    // itself; returning here prevents that.
    if (now == Director::STATE_PAUSE || now == Director::STATE_WAIT || now == Director::STATE_MENU ||
        now == Director::STATE_LOGIN) {
        return;
    }
    Player& player = *director->player;
    UI& ui = *director->ui;
    soundManager->stop();
    player.combinator().close();
    player.shop().hide();
    ui.titleAndPause->showPause();
    ui.adOffer->hide();
    ui.offerwall->hide();
    ui.godPowers->hide();
    director->prevState = director->state;
    director->state = Director::STATE_PAUSE;
    player.lastSaveTime = platform.clock().nowMs();
    player.gold().update();
    director->spriteManager->update();
}

void Game::resume() {
    if (director->state != Director::STATE_PAUSE) return;
    Player& player = *director->player;
    UI& ui = *director->ui;
    // A full-screen page over the pause goes first; the game resumes after it is disposed.
    if (ui.adOffer->adVideo->showing || ui.offerwall->pageShowing) return;
    soundManager->resume();
    ui.titleAndPause->hidePause();
    director->state = director->prevState;
    if (director->state == Director::STATE_MENU) return;
    ui.adOffer->show();
    ui.offerwall->show();
    ui.godPowers->show();
    player.offlineEarn().show();
    bool inHub = director->state == Director::STATE_HUB;
    // What comes back depends on the reset level. At 0 neither the party, the combinator nor the
    // shop is shown; at 1 the party and perhaps the shop return, in the hub only; from 2 the
    // combinator returns too, in a dungeon as well.
    int level = player.resetLevel;
    if (level > 0 && inHub) player.party().show();
    if (level > 1) player.combinator().show();
    // The shop also needs a player who is no guest and a "lootGem" quest that is not active. The
    // beastmaster needs all of that and a "shop" quest that is not active.
    bool shopOpen = !apis->isGuest && level > 0 && !player.quests().isActive("lootGem") && inHub;
    if (shopOpen) player.shop().show();
    if (shopOpen && !player.quests().isActive("shop")) player.beastmaster().show();
    player.gold().update();
}

// Called from the catch blocks of frame, so an exception thrown in here would escape frame. The
// log line is written first and does not depend on the report.
void Game::onError(const std::string& message) {
    platform.log().line("ERROR: " + message);
    platform.analyticsGate().report(settings->errorCategory(), message, settings->version);
}

// The screen goes first so that the Director lays out its parts with the new sizes.
void Game::resize() {
    screen->resize();
    director->resize();
}
