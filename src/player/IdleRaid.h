#pragma once

class Player;

// Idle raiding and the hub tips: after 1500 untouched hub frames the party asks whether the
// player is there, and four seconds later raids by itself, floor after floor and raid after
// raid, until a touch; while the player is around the heroes give tips. Works on the idle
// fields of Player, which owns it.
class IdleRaid {
public:
    static constexpr double STEP_SECONDS = 4;
    static constexpr double TIP_DELAY = 1.5;

    explicit IdleRaid(Player& player) : player(player) {}

    // The idle count, its start and the tips; once a frame.
    void update();
    void startIdle();
    void stopIdle();
    void sayRandomTip();

private:
    Player& player;
    bool panelHoldsHub() const;
    bool dialogueRuns() const;
    void idleStarted();
};
