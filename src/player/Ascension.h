#pragma once

#include <functional>

class Player;

// One ascension: the items kept (bought, or for 5000 gems) or sold, the level raised with its
// charges, gift and resets, and the save. When the keep-items question is asked it holds the
// sequence: the rest of the ascension and the callers' follow-ups wait for its answer (and
// for the answer of the gem spend a yes asks for). Works on Player, which owns it.
class Ascension {
public:
    static constexpr double KEEP_ITEMS_PRICE = 5000;
    static constexpr double FIRST_GIFT = 9000;
    static constexpr const char* KEEP_ITEMS_QUESTION = "Spend 5000 gems to keep all the items?";
    static constexpr const char* GIFT_NOTICE = "HOPE YOU ARE ENJOYING THE GAME! TAKE THIS 9k GEMS";

    explicit Ascension(Player& player) : player(player) {}

    // One ascension. True while the keep-items question holds the rest of it: `followUps`
    // then runs after the answer, once the level has risen and the game is saved; without a
    // question the ascension is complete on return and `followUps` is not called.
    bool endCompleted(std::function<void()> followUps = nullptr);
    void raiseResetLevel();
    void sellAllEquipment();
    void justAscended();
    bool pending() const { return step != Step::None; }
    // Settles a pending ascension at once as a "no" (the items are sold): the exit save.
    void settleNow();

private:
    enum class Step { None, Asking, Spending };

    Player& player;
    Step step = Step::None;
    std::function<void()> waiting;
    // Counts ascensions, so that a spend answer that comes after settleNow is ignored.
    int serial = 0;

    void sell();
    void keepAnswered(bool keep);
    void spendAnswered(int forSerial, bool ok);
    void finish(std::function<void()> followUps);
    void raiseWornCharges();
};
