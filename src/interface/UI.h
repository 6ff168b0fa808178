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
class Image;
class TouchEvent;

// The HUD root with the shared popups and panels; other objects reach the panels through its
// fields. Owned by Director; the world reaches the panels it needs as its WorldHud.
class UI : public WorldHud {
public:
    static constexpr double BUTTON_MARGIN = 2;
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
    // The selected item view (held weakly: its container owns it), or none.
    std::weak_ptr<ItemUI> selectedItem;
    // The item view being dragged, or none; held here too, so that a view its container
    // removed mid-drag lives until it is dropped.
    std::shared_ptr<ItemUI> draggedItem;
    // The UID of a bag item whose drag a hero's pick-up interrupted; -1 for none.
    int prevDraggedUID = -1;
    bool hidden = false;
    std::shared_ptr<Image> pauseBtn;
    std::shared_ptr<Image> soundBtn;
    std::shared_ptr<Image> musicBtn;

    explicit UI(Director* director);
    ~UI() override;

    // Once per frame in every state, after the world's update.
    void update();
    void resize();
    // True while any panel that a back key closes is open.
    bool anythingOpened() const;
    // Selects the view (or none); the previous selection's tint is reset.
    void selectItem(const std::shared_ptr<ItemUI>& item);
    // The bag or equipment view whose record carries this UID, or none.
    std::shared_ptr<ItemUI> getItemByUID(int uid) const;
    // Before a hero changes the bag: a dragged bag view goes home and its UID is kept.
    void suspendDrag();
    // After the change: the view now carrying the kept UID is dragged again.
    void resumeDrag();
    void show();
    void hide();

    // The world's view of the HUD.
    void figureTapped(const std::shared_ptr<SpriteEntity>& figure) override;
    void openDungeonPanel() override;
    void ask(const std::string& question, std::function<void()> yes) override;
    bool dialogueRunning() const override;
    std::string dialogueLabel() const override;
    bool dialogueWaiting() const override;
    void endDialogue() override;
    std::unique_ptr<HeroPortrait> makePortrait(Hero& hero) override;
    void skillTapped(HeroSkill& skill) override;
    void skillLeft() override;
    void suspendItemDrag() override { suspendDrag(); }
    void resumeItemDrag() override { resumeDrag(); }

    std::shared_ptr<ColorMatrixFilter> tint(Tint which) const override;

private:
    void buildButtons();
    void placeButtons();
    void onPause(TouchEvent& touch);
    void onSound(TouchEvent& touch);
    void onMusic(TouchEvent& touch);
    // The music track of the current state, or "" where none plays.
    std::string stateTrack() const;
};
