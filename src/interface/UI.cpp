/*
 * Builds the shared panels and the pause, sound and music buttons, updates panels and buttons once
 * per frame, and passes the world's requests on to the panel or manager that answers them. Every
 * path starts at the Director: its game supplies the layer, settings, input and sound, and its
 * state decides which buttons show and which music track fits. The item views share two fields,
 * the selected view and the dragged view. A hero's change to the bag has to run between
 * suspendDrag and resumeDrag, which hand a drag over by UID because the view itself may be
 * replaced.
 */
#include "interface/UI.h"

#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "actors/HeroSkill.h"
#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "interface/Battlelog.h"
#include "interface/Confirm.h"
#include "interface/Credits.h"
#include "interface/DialogueManager.h"
#include "interface/DungeonSelect.h"
#include "interface/InfoBox.h"
#include "interface/LevelUI.h"
#include "interface/MissionManager.h"
#include "interface/Portrait.h"
#include "interface/TitleAndPause.h"
#include "interface/Tutorial.h"
#include "platform/engine/Container.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchEvent.h"
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/EquipmentPanel.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/LootFilter.h"
#include "player/Party.h"
#include "player/Player.h"
#include "services/AdOffer.h"
#include "services/EarnGear.h"
#include "services/GodPowers.h"
#include "services/Interstitial.h"
#include "services/Offerwall.h"
#include "services/OfflineEarn.h"
#include "services/Shop.h"
#include "services/WeeklyEvent.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

// The director's game must already have its image pool, settings, screen and layers, because
// buildButtons at the end uses all of them.
UI::UI(Director* director) : director(director) {
    titleAndPause = std::make_unique<TitleAndPause>(this);
    credits = std::make_unique<Credits>(this);
    levelUI = std::make_unique<LevelUI>(this);
    infoBox = std::make_unique<InfoBox>(this);
    confirm = std::make_unique<Confirm>(this);
    tutorial = std::make_unique<Tutorial>(this);
    adOffer = std::make_unique<AdOffer>(this);
    earnGear = std::make_unique<EarnGear>(this);
    offerwall = std::make_unique<Offerwall>(this);
    godPowers = std::make_unique<GodPowers>(this);
    interstitial = std::make_unique<Interstitial>(this);
    dungeonSelect = std::make_unique<DungeonSelect>(director);
    buildButtons();
}

// Defaulted here and not in the header, which only forward-declares the panel classes; the
// unique_ptr fields need the full types to delete them.
UI::~UI() = default;

void UI::update() {
    titleAndPause->update();
    credits->update();
    confirm->update();
    levelUI->update();
    infoBox->update();
    dungeonSelect->update();
    tutorial->update();
    adOffer->update();
    earnGear->update();
    offerwall->update();
    Game& game = *director->game;
    // The dragged view has no movement of its own here: its holder is put at the pointer's global
    // position again each frame.
    if (draggedItem) {
        draggedItem->holder->x = game.input->globalX;
        draggedItem->holder->y = game.input->globalY;
    }
    // In the menu the two toggles are redrawn from the settings each frame, so a change made
    // elsewhere shows as well. The pause button is hidden in the menu and shown in the hub; any
    // other state leaves it as it was, so a dungeon entered from the hub keeps it.
    if (director->state == Director::STATE_MENU) {
        soundBtn->alpha = game.settings->soundEnabled ? 1 : 0.5;
        musicBtn->alpha = game.settings->musicEnabled ? 1 : 0.5;
        pauseBtn->visible = false;
    } else if (director->state == Director::STATE_HUB) {
        pauseBtn->visible = true;
    }
}

void UI::resize() {
    titleAndPause->resize();
    placeButtons();
}

// ---- the HUD buttons ----

void UI::buildButtons() {
    Game& game = *director->game;
    // Makes one button and wires its handler. A texture the pool cannot supply gives an empty
    // Image instead of null, so placeButtons and the handlers can use the fields without a check.
    // With `shown` false the button still exists and is positioned, but is not added to the UI
    // layer.
    auto button = [&](const std::string& texture, void (UI::*handler)(TouchEvent&), bool shown = true) {
        std::shared_ptr<Image> image = game.imagePool->getImage(texture);
        if (!image) image = std::make_shared<Image>(nullptr);
        image->name = texture;
        // Only the start of a touch counts; reacting to later phases too would flip a toggle
        // several times per press.
        image->onTouch([this, handler](TouchEvent& touch) {
            if (touch.phase == TOUCH_BEGAN) (this->*handler)(touch);
        });
        if (shown) game.layer->ui->addChild(image);
        return image;
    };
    pauseBtn = button("button/pause", &UI::onPause);
    // A capture build keeps the sound and music buttons off the screen.
    bool capture = game.settings->isCapture;
    soundBtn = button("button/sound", &UI::onSound, !capture);
    musicBtn = button("button/music", &UI::onMusic, !capture);
    placeButtons();
}

void UI::placeButtons() {
    // Works leftwards from the right edge, each button using the x of the one before, so the order
    // matters. With a screen 480 wide and buttons 20 wide, right is 478 and the buttons land at x
    // 458 (pause), 436 (sound) and 414 (music).
    double right = director->game->screen->width - BUTTON_MARGIN;
    pauseBtn->x = right - pauseBtn->width();
    soundBtn->x = pauseBtn->x - BUTTON_MARGIN - soundBtn->width();
    musicBtn->x = soundBtn->x - BUTTON_MARGIN - musicBtn->width();
    pauseBtn->y = soundBtn->y = musicBtn->y = BUTTON_MARGIN;
}

void UI::onPause(TouchEvent& touch) {
    // In the menu the touch is not consumed and travels on to other listeners.
    if (director->state == Director::STATE_MENU) return;
    director->game->pause();
    director->game->soundManager->sfx("button");
    touch.stopPropagation();
}

void UI::onSound(TouchEvent& touch) {
    Game& game = *director->game;
    // The flag flips before the click is requested, so the sound manager gets that request under
    // the new setting.
    game.settings->soundEnabled = !game.settings->soundEnabled;
    game.soundManager->sfx("button");
    if (game.settings->soundEnabled) {
        soundBtn->alpha = 1;
    } else {
        soundBtn->alpha = 0.5;
        game.soundManager->stopAmbient();
    }
    touch.stopPropagation();
}

// The dungeon number counts from 0 while the track names count from 1: dungeon number 0 with a
// draw of 2 gives "game1_2". Each call in a dungeon draws the variant afresh from the game's
// random source, so two calls may name different tracks.
std::string UI::stateTrack() const {
    const std::string& state = director->state;
    if (state == Director::STATE_MENU) return "title";
    if (state == Director::STATE_HUB) return "overworld";
    if (state != Director::STATE_DUNGEON) return "";
    int number = director->levelManager->levelInfo->currentDungeonNumber;
    int variant = static_cast<int>(director->game->random->rndInt(1, 2));
    return "game" + std::to_string(number + 1) + "_" + std::to_string(variant);
}

void UI::onMusic(TouchEvent& touch) {
    Game& game = *director->game;
    game.settings->musicEnabled = !game.settings->musicEnabled;
    game.soundManager->sfx("button");
    // Switching music off stops the track, so switching it on has to choose one for the current
    // state and start it. A state without a track plays nothing until something else asks for
    // music.
    if (game.settings->musicEnabled) {
        musicBtn->alpha = 1;
        std::string track = stateTrack();
        if (!track.empty()) game.soundManager->play(track, false, true);
    } else {
        musicBtn->alpha = 0.5;
        game.soundManager->stop();
    }
    touch.stopPropagation();
}

void UI::show() {
    hidden = false;
    director->game->layer->ui->touchable = true;
}

// Only the `hidden` flag and the layer's response to touches change; the layer's visibility is not
// altered here.
void UI::hide() {
    hidden = true;
    director->game->layer->ui->touchable = false;
}

// ---- the item views ----

void UI::selectItem(const std::shared_ptr<ItemUI>& item) {
    // The lock fails when the previous view is already gone, and then there is no tint to reset.
    // The new view is only remembered; its highlight is up to the caller.
    if (auto previous = selectedItem.lock()) {
        if (previous->image) previous->image->color = 0xFFFFFF;
    }
    selectedItem = item;
}

std::shared_ptr<ItemUI> UI::getItemByUID(int uid) const {
    Player& p = *director->player;
    std::shared_ptr<ItemUI> found;
    p.inventory().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        // The visit cannot be broken off early, so `!found` keeps the first match. Empty views are
        // passed over before their record's UID is read.
        if (!found && view && !view->isEmpty() && view->data.uid() == uid) found = view;
    });
    if (found) return found;
    for (const auto& hero : p.heroes) {
        // Heroes are searched only after the bag, so a bag view wins. Empty hero slots and heroes
        // without an equipment panel are skipped.
        EquipmentPanel* gear = hero ? EquipmentPanel::of(*hero) : nullptr;
        if (!gear) continue;
        if (auto view = gear->viewWithUID(uid)) return view;
    }
    return nullptr;
}

void UI::suspendDrag() {
    // Cleared before the early return, so that after a drag that did not come from the bag
    // resumeDrag has nothing to pick up.
    prevDraggedUID = -1;
    if (!draggedItem || draggedItem->type != ItemUI::INVENTORY) return;
    // The holder goes back to the parent it was dragged from, but draggedItem stays set, because
    // resumeDrag still reads its dragTime.
    if (draggedItem->prevParent) draggedItem->prevParent->addChild(draggedItem->holder);
    prevDraggedUID = draggedItem->data.uid();
}

void UI::resumeDrag() {
    if (prevDraggedUID >= 0) {
        if (auto view = getItemByUID(prevDraggedUID)) {
            // The bag change may have put the item into another view, so the drag time is read
            // from the old view before it is let go. It is written back after drag(), overriding
            // whatever count that call leaves. If no view carries the UID any more, draggedItem
            // stays as it was.
            int count = draggedItem ? draggedItem->dragTime : 0;
            draggedItem = nullptr;
            view->drag();
            view->dragTime = count;
        }
    }
    prevDraggedUID = -1;
}

bool UI::anythingOpened() const {
    Player& p = *director->player;
    // The panels report their state in different senses: most have `opened` or `visible`, while
    // gold counts when not folded and the offline earnings and battle log when not hidden. A new
    // panel has to be added here to be counted.
    return infoBox->visible || adOffer->opened || p.inventory().opened || p.combinator().opened ||
           p.party().opened || p.lootFilter().opened || p.shop().opened || p.beastmaster().opened ||
           director->missionManager->opened || p.weeklyEvent().opened || !p.gold().folded ||
           !p.offlineEarn().hidden || !p.battlelog().hidden || dungeonSelect->opened;
}

// ---- the world's view of the HUD ----

void UI::figureTapped(const std::shared_ptr<SpriteEntity>& figure) {
    // The event carries a shared_ptr<SpriteEntity> inside std::any, so a listener on the info
    // box's holder must cast to exactly that type.
    Event click(InfoBox::SPRITE_CLICK, true, std::any(figure));
    infoBox->holder->dispatchEvent(click);
}

void UI::openDungeonPanel() {
    dungeonSelect->open();
}

void UI::ask(const std::string& question, std::function<void()> yes) {
    confirm->show(question, std::move(yes));
}

bool UI::dialogueRunning() const {
    return director->dialogueManager->inProgress;
}

std::string UI::dialogueLabel() const {
    return director->dialogueManager->currentLabel();
}

bool UI::dialogueWaiting() const {
    return director->dialogueManager->hasNext;
}

void UI::endDialogue() {
    DialogueManager& dialogue = *director->dialogueManager;
    // The speech bubble is held weakly and may be gone already; the dialogue is marked as ended
    // either way.
    if (std::shared_ptr<Speech> bubble = dialogue.currentSpeech.lock()) bubble->remove();
    dialogue.inProgress = false;
}

std::shared_ptr<ColorMatrixFilter> UI::tint(Tint which) const {
    switch (which) {
        case Tint::Invade:
            return director->filterInvade;
        case Tint::Summon:
            return director->filterSummon;
        case Tint::Combine:
            return director->filterCombine;
        case Tint::Spectral:
            return director->filterSpectral;
    }
    // Reached only by a value outside the listed tints. The switch has no default label, so a
    // compiler can warn when a new Tint is left out.
    return nullptr;
}

std::unique_ptr<HeroPortrait> UI::makePortrait(Hero& hero) {
    return std::make_unique<Portrait>(&hero, director);
}

void UI::skillTapped(HeroSkill& skill) {
    // The figures are gathered at the moment of the tap and travel by value in the event, so a
    // later change of level or cost does not alter them.
    SkillPayload payload;
    payload.record = skill.data;
    payload.level = skill.level;
    payload.cooldownFrames = skill.getCooldown();
    payload.upgradeCost = skill.upgradeCost();
    // The module name is the hero's id plus "Skill", so the id "mage" looks for "mageSkill". A
    // skill without a hero counts as not upgraded.
    payload.heroHasUpgrade = skill.hero && skill.hero->hasModule(skill.hero->id + "Skill");
    Event click(InfoBox::ITEM_CLICK, false, std::any(payload));
    infoBox->holder->dispatchEvent(click);
}

void UI::skillLeft() {
    infoBox->hide(5);
}
