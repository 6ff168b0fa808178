#pragma once

class Beastmaster;
class Enemy;
class Player;

// The capture side of the beast keeper: the question a box asks for a tapped monster, the
// capture itself, and the box given back when the player says no or calls the wait off.
// Owned by its Beastmaster and reached through it; a captured monster joins its roster.
class BeastCapture {
public:
    explicit BeastCapture(Beastmaster& keeper);

    void useMonsterBox(Enemy& monster);
    void useMasterBox(Enemy& monster);
    // The chance in percent that a monster box captures the monster of that number.
    int captureChance(int uid) const;
    void tryCapture(Enemy& monster, double chance);
    void capture(Enemy& monster);
    void cancelCapture();
    void cancelCaptureMaster();
    // A box waiting for its monster comes back to the bag.
    void cancelBox();
    // A capture question waits for its answer.
    bool questionOpen() const { return asking; }

private:
    Beastmaster& keeper;
    bool asking = false;

    Player& player() const;
    // The box given back: the one that was used when known, else a fresh one of its kind.
    void giveBoxBack(bool master);
    void endTargeting();
    bool boxPending() const;
};
