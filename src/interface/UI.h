#pragma once

#include <memory>

#include "world/WorldHud.h"

class Director;
class TitleAndPause;
class Credits;
class LevelUI;
class InfoBox;
class Confirm;
class Tutorial;
class AdOffer;
class EarnGear;
class Offerwall;
class GodPowers;
class Interstitial;
class DungeonSelect;
class ItemUI;

// The HUD root with the shared popups and panels; other objects reach the panels through its
// fields. Owned by Director; the world reaches the panels it needs as its WorldHud.
class UI : public WorldHud {
public:
    Director* director;
    std::unique_ptr<TitleAndPause> titleAndPause;
    std::unique_ptr<Credits> credits;
    std::unique_ptr<LevelUI> levelUI;
    std::unique_ptr<InfoBox> infoBox;
    std::unique_ptr<Confirm> confirm;
    std::unique_ptr<Tutorial> tutorial;
    std::unique_ptr<AdOffer> adOffer;
    std::unique_ptr<EarnGear> earnGear;
    std::unique_ptr<Offerwall> offerwall;
    std::unique_ptr<GodPowers> godPowers;
    std::unique_ptr<Interstitial> interstitial;
    std::unique_ptr<DungeonSelect> dungeonSelect;
    // The item view being dragged, or none; the view belongs to its container.
    ItemUI* draggedItem = nullptr;
    int prevDraggedUID = -1;

    explicit UI(Director* director);
    ~UI() override;

    // Once per frame in every state, after the world's update.
    void update();
    void resize();
    // True while any panel that a back key closes is open.
    bool anythingOpened() const;

    // The world's view of the HUD.
    void figureTapped(const std::shared_ptr<SpriteEntity>& figure) override;
    void openDungeonPanel() override;
    void ask(const std::string& question, std::function<void()> yes) override;
    bool dialogueRunning() const override;
    std::string dialogueLabel() const override;
    bool dialogueWaiting() const override;
    void endDialogue() override;
    std::unique_ptr<HeroPortrait> makePortrait(Hero& hero) override;
    std::shared_ptr<ColorMatrixFilter> tint(Tint which) const override;
};
