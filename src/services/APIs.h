#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/CallbackQueue.h"
#include "services/CharacterEntry.h"

class Game;

// The gateway to the game's back-end service: the device login, the gem balance, the party
// exchange with other players and server time. Every answer runs on the game thread between
// frames. A guest plays without the service; every party fetch then gives a generated party
// at once. Owned by Game.
class APIs {
public:
    static constexpr int PUBLISH_FRAMES = 54000;
    static constexpr int FETCH_TIMEOUT_FRAMES = 160;
    // The game's title on the back-end service.
    static constexpr const char* TITLE_ID = "quillmere2";

    Game* game;
    bool isGuest = false;
    // A friendly hero is being fetched.
    bool isSummoning = false;
    int publishTimer = 0;
    std::string accountId;
    // The groups the player left, in order.
    std::vector<std::string> groupsLeft;

    explicit APIs(Game* game) : game(game) {}

    // The first update of every normal frame: the back end's timers.
    void update();
    // The title's play button: state "login", the loading box, and the device login.
    void backendDeviceLogin();
    // Gems granted (with the reason the back end keeps them under) and spent; the balance
    // the answer gives is shown, and `done` hears whether it worked. Answered next frame.
    void backendGrantGems(double amount, const std::string& reason = "",
                          std::function<void(bool ok)> done = nullptr);
    void backendSpendGems(double amount, std::function<void(bool ok)> done = nullptr);
    // The player leaves the back-end group of an ascension level (answered next frame).
    void backendLeaveGroup(const std::string& groupId);
    // The cloud copy of the save: goes out only while `lastCloudSave` of SaveData is above
    // its threshold, and restarts that count.
    void backendCloudSave();
    int cloudWrites = 0;
    // The back end's name for the player.
    std::string userName() const { return accountId; }
    void backendSubmitParty();
    void backendLoadEndHero();
    void backendLoadInvadedParty();
    void backendLoadInvadingParty();
    void backendLoadFriendlyHero() {}
    // Three to six ghost heroes of that ascension level.
    std::vector<CharacterEntry> backendGenerateFakeParty(int level);
    // Another player's party invades this floor: up to three of its heroes wait in a random
    // room other than the first (nobody without one), the party's "invaded" condition fires,
    // and 1.5 seconds later the first living hero calls it out.
    void invadingPartyLoaded(const std::vector<CharacterEntry>& entries);
    // Puts the party members of the entries on the cell with the invader tint.
    void placeDefenders(const std::vector<CharacterEntry>& entries, int column, int row);

private:
    // The answers of the local requests, delivered at the next update.
    CallbackQueue answers;
    void loginCompleted(const std::string& accountId);
    void loginFailed(const std::string& reason);
};
