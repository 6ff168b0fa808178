#pragma once

#include <functional>
#include <memory>
#include <string>

class Hero;
class SpriteEntity;
class ColorMatrixFilter;
class HeroSkill;
class Container;

// A hero's portrait on the HUD, as the world sees it: the hero owns it and keeps it current.
class HeroPortrait {
public:
    virtual ~HeroPortrait() = default;
    virtual void setHealth() = 0;
    virtual void setExperience() = 0;
    virtual void setStats() = 0;
    virtual void setHeroPicture() = 0;
    virtual void update() = 0;
    virtual void remove() = 0;
    // The portrait's display container (the skill bar goes in as its second child).
    virtual std::shared_ptr<Container> container() const = 0;
    // The panel under the row on which the hero's gear slots lie.
    virtual std::shared_ptr<Container> gearContainer() const = 0;
};

// What the world needs of the panels above it: the info panel a tapped figure opens, the
// dungeon panel, the yes/no question, the running dialogue and the heroes' portraits. UI
// implements it; tests use a stand-in. Reached through WorldContext.
class WorldHud {
public:
    virtual ~WorldHud() = default;

    // A figure was tapped: the info panel shows it.
    virtual void figureTapped(const std::shared_ptr<SpriteEntity>& figure) = 0;
    virtual void openDungeonPanel() = 0;
    // Puts a yes/no question; `yes` runs on yes.
    virtual void ask(const std::string& question, std::function<void()> yes) = 0;

    // The dialogue: whether one runs, its current label, whether a line waits, and ending it.
    virtual bool dialogueRunning() const = 0;
    virtual std::string dialogueLabel() const = 0;
    virtual bool dialogueWaiting() const = 0;
    virtual void endDialogue() = 0;

    // The portrait of a hero of the player's party.
    virtual std::unique_ptr<HeroPortrait> makePortrait(Hero& hero) = 0;

    // The colour tints of special figures: heroes fighting the party, friendly summoned
    // heroes and mirror images, champion monsters, combined monsters.
    enum class Tint { Invade, Summon, Combine, Spectral };
    virtual std::shared_ptr<ColorMatrixFilter> tint(Tint which) const = 0;
    // A skill button was touched or hovered: the info panel shows the skill; the pointer
    // left it: the panel closes 5 frames later.
    virtual void skillTapped(HeroSkill& skill) = 0;
    virtual void skillLeft() = 0;

    // Around a hero's change of the bag (a pick-up, a potion, a resurrection): a dragged bag
    // item goes home first and is dragged again afterwards by its new view.
    virtual void suspendItemDrag() = 0;
    virtual void resumeItemDrag() = 0;
};
