#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Geometry.h"

class Actor;
struct WorldContext;
class TileEntity;

// The queries by which one actor finds other actors, floor loot and doors, ranked by the
// length of the walking path from its cell. Made by the actor and kept for its life. A
// query of the "closest" family spreads one search from the asker over the obstacle map it
// loads and reads every candidate's length from it; the scores, early stops and list-order
// tie-breaks are those of one path search per candidate.
//
// The type names the list searched: "hero" the party side, "enemy" the monster side, "item"
// the floor loot. All queries are read-only but for the obstacle map they load, which stays
// loaded for later path searches.
class ActorFinder {
public:
    using Cell = Geometry::Coord;
    using ActorPtr = std::shared_ptr<Actor>;

    static constexpr const char* TYPE_HERO = "hero";
    static constexpr const char* TYPE_ENEMY = "enemy";
    static constexpr const char* TYPE_ITEM = "item";
    // The score of a candidate that does not qualify.
    static constexpr int NO_SCORE = 9999;
    // The reach of the ranged and behaviour queries, and the early stops.
    static constexpr int NEAR_LIMIT = 14;
    static constexpr int CLOSE_STOP = 2;
    static constexpr int DOOR_STOP = 10;

    Actor* actor;

    explicit ActorFinder(Actor* actor);

    // The tracked weakest actor of a side; it may be dead or hidden.
    ActorPtr findLowestHealth(const std::string& type) const;
    // "hero": the active roster heroes in roster order; "enemy" and "item": a copy of the list.
    std::vector<ActorPtr> findAll(const std::string& type) const;
    // How many actors findAll would give, without copying the list.
    std::size_t countAll(const std::string& type) const;
    // The last monster whose row's "id" is `id`.
    ActorPtr findId(const std::string& id) const;
    ActorPtr findClosest(const std::string& type);
    ActorPtr findClosestRanged(const std::string& type);
    ActorPtr findClosestAI(const std::string& type, const std::string& module);
    ActorPtr findClosestWearer(const std::string& itemId);
    // The nearest door cell still listed by an unopened room, over a walls-only map.
    std::optional<Cell> findClosestDoor();
    ActorPtr findHighestDPS(const std::string& type);
    // Visible, living opponents with a behaviour that can see the asker, on the cells of the
    // square of `radius` around it (its own cell excluded).
    std::vector<ActorPtr> findSurroundingOpponents(int radius = 1) const;
    // The last active, living roster hero with the buff running.
    ActorPtr findBuffed(const std::string& buff) const;
    // Where loot dropped by the asker lands: one uniformly drawn walkable neighbour of its
    // cell (a draw of the world's random numbers), or its own cell when it has none.
    Cell findDropCell() const;

private:
    WorldContext& world() const;
    // Loads the obstacle map (walls, and doors unless `doorsPass`) and, when `needed`, spreads
    // from the asker.
    void spread(bool doorsPass, bool needed = true);
    // The path length to a cell over the last spread; 0 for no path.
    int lengthTo(int x, int y) const;
    // The first candidate with the smallest score; `stop` ends the walk after a candidate.
    template <typename List>
    ActorPtr rank(const List& candidates, const std::function<int(const Actor&)>& score,
                  const std::function<bool(const Actor&, int)>& stop = {}) const;
    std::vector<ActorPtr> activeRoster(bool livingOnly) const;
    bool hiddenInUnopenedRoom(const Actor& candidate) const;
    // The living opponents standing on the cell that can see the asker, added to `found`.
    void addOpponentsOn(const TileEntity& near, std::vector<ActorPtr>& found) const;

    bool spreadReady = false;
};
