#include "interface/UI.h"

#include "actors/Speech.h"
#include "frame/Director.h"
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
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/Gold.h"
#include "player/Inventory.h"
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
}

UI::~UI() = default;

void UI::update() {
    titleAndPause->update();
    levelUI->update();
    infoBox->update();
    credits->update();
    tutorial->update();
    dungeonSelect->update();
}

void UI::resize() {
    titleAndPause->resize();
}

bool UI::anythingOpened() const {
    Player& p = *director->player;
    return infoBox->visible || adOffer->opened || p.inventory->opened || p.combinator->opened ||
           p.party->opened || p.lootFilter->opened || p.shop->opened || p.beastmaster->opened ||
           director->missionManager->opened || p.weeklyEvent->opened || !p.gold->folded ||
           !p.offlineEarn->hidden || !p.battlelog->hidden || dungeonSelect->opened;
}

// ---- the world's view of the HUD ----

void UI::figureTapped(const std::shared_ptr<SpriteEntity>& figure) {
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
    return nullptr;
}

std::unique_ptr<HeroPortrait> UI::makePortrait(Hero& hero) {
    return std::make_unique<Portrait>(&hero);
}
