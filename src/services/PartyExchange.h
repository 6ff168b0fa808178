#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/CharacterEntry.h"

class APIs;
class Game;
class HeroSummon;
struct BackendAnswer;

// The exchange of heroes with other players: publishing the party, joining and leaving the
// group of an ascension level, the shared fetch of another member's heroes with its
// time-out, and the four uses of the fetched heroes (invaders, defenders, a friend, the
// Sanctuary's opponent). A peer's record is checked where it enters; where no other
// player's heroes can be had, a generated party takes their place. Owned by APIs.
class PartyExchange {
public:
    static constexpr int PUBLISH_FRAMES = 54000;
    static constexpr int FETCH_TIMEOUT_FRAMES = 160;

    // Frames since the party was last published; past PUBLISH_FRAMES every frame clears
    // the party's `submitted`, so the next cleared boss floor publishes again.
    int lastSubmit = 0;
    // A party fetch is pending (the item use refuses "summonHero" meanwhile).
    bool isSummoning = false;
    // Counted frames since the pending fetch started, and its ascension level.
    int summonTime = 0;
    int summonLevel = 0;
    // The number of the latest fetch; answers of an older one are dropped.
    int fetchGeneration = 0;
    // The checked entries collected for the pending fetch.
    std::vector<CharacterEntry> waitingForSummon;
    // What the pending use does with the collected entries, and when the group is empty.
    std::function<void(const std::vector<CharacterEntry>&)> completeFunction;
    std::function<void()> errorFunction;
    // The groups the player asked to leave, in order.
    std::vector<std::string> groupsLeft;

    explicit PartyExchange(APIs& apis);

    // The publication's count and the pending fetch's time-out, every frame.
    void update();
    // The player leaves the group of an ascension level given as decimal text; a success
    // clears `submitted`, so the next cleared boss floor publishes into the new group.
    void backendRemoveFromSharedGroup(const std::string& level);
    // The group id of an ascension level: the level, or "r" and the level while the quest
    // "release" is active.
    std::string groupId(const std::string& level) const;
    // Publishes the six heroes (each record in three parts, the ascension level and whether
    // it stands in the party) and joins the group of the current level. Not for a guest, nor
    // before the six character ids are known (`submitted` then stays false).
    void backendSubmitParty();
    // The four uses of the party exchange, each with its own complete and error operations.
    void backendLoadInvadingParty();
    void backendLoadInvadedParty();
    void backendLoadFriendlyHero();
    void backendLoadEndHero();
    // The shared fetch: a guest gets a generated party at once; otherwise the group's members,
    // one other member's characters, and the complete operation once six checked entries came.
    void backendLoadParty(int level);
    // Three to six ghost heroes of that ascension level.
    std::vector<CharacterEntry> backendGenerateFakeParty(int level);
    // A still pending fetch ends with a generated party of `summonLevel`.
    void backendTimeoutLoadParty();
    // Another player's party invades this floor: up to three of its heroes wait in a random
    // room other than the first (nobody without one), the party's "invaded" condition fires,
    // and 1.5 seconds later the first living hero calls it out.
    void invadingPartyLoaded(const std::vector<CharacterEntry>& entries);
    // Puts the first three party members of the entries on the cell with the invader tint.
    void placeDefenders(const std::vector<CharacterEntry>& entries, int column, int row);

private:
    APIs& apis;
    Game& game;
    void backendAddToSharedGroup(int level);
    // Runs the pending use's complete operation with a generated party of the level.
    void completeWithFakeParty(int level);
    void groupAnswered(const BackendAnswer& answer, int level, int generation);
    void charactersAnswered(const BackendAnswer& answer, const std::string& account, int level,
                            int generation);
    void characterAnswered(const BackendAnswer& answer, int level, int generation);
    // A monster-side or party-side hero of another player made from an entry.
    std::shared_ptr<HeroSummon> summonFrom(const CharacterEntry& entry, int column, int row, bool isEnemy);
    // The first three party members of the entries, in order.
    static std::vector<CharacterEntry> firstActive(const std::vector<CharacterEntry>& entries);
    // One party member of the entries at random; a generated party's when none stands.
    CharacterEntry pickActive(const std::vector<CharacterEntry>& entries, int level);
    void friendlyHeroLoaded(const std::vector<CharacterEntry>& entries);
    void endHeroLoaded(const std::vector<CharacterEntry>& entries);
};
