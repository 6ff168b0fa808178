/*
 * Walks a list that may be changed while it is being walked, and checks what was visited, what is
 * left and what reached the release callback. The list owns its elements through unique_ptr; a
 * removed one is handed to the callback, at once outside a walk, or after the outermost walk has
 * ended. One table of cases drives the walks, each case changing the list from inside the visit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/SafeList.h"

namespace {

struct Item {
    int id;
};

using Items = SafeList<Item, std::unique_ptr<Item>>;

std::vector<int> ids(const Items& list) {
    std::vector<int> out;
    for (const auto& each : list) out.push_back(each->id);
    return out;
}

// One list with a pool behind it: what the walk visited, the order, and what the pool got.
struct Pooled {
    Items list;
    std::vector<int> visited;
    std::vector<int> pooled;
    // The live count when each release ran: the list is compacted by then.
    std::vector<std::size_t> sizeAtRelease;

    explicit Pooled(std::size_t cap = 0) : list(cap) {
        // The callback captures this, so a Pooled must stay where it was built and not be copied
        // or moved.
        list.setRelease([this](std::unique_ptr<Item> item) {
            pooled.push_back(item->id);
            sizeAtRelease.push_back(list.size());
        });
    }
    Item* add(int id) {
        auto item = std::make_unique<Item>(Item{id});
        // The raw pointer is taken before the move, since the list owns the item afterwards. It is
        // only good until the item is released.
        Item* raw = item.get();
        list.add(std::move(item));
        return raw;
    }
    Item* find(int id) {
        return list.findIf([id](const auto& each) { return each->id == id; });
    }
};

struct Case {
    std::string name;
    std::vector<int> start;
    bool newestFirst;
    // Zero means no limit.
    std::size_t cap;
    // What the visit of element `id` does to the run.
    std::function<void(Pooled&, Item&)> visit;
    std::vector<int> visited;
    std::vector<int> after;
    // Expected in ascending order, because the result is sorted before the comparison.
    std::vector<int> pooled;
};

}  // namespace

TEST(SafeList, walksToleratingAnyChangeAndPoolsOnlyAfterTheOutermostWalk) {
    auto nothing = [](Pooled&, Item&) {};
    const std::vector<Case> cases{
        {"plain walk, oldest first", {1, 2, 3}, false, 0, nothing, {1, 2, 3}, {1, 2, 3}, {}},
        {"plain walk, newest first", {1, 2, 3}, true, 0, nothing, {3, 2, 1}, {1, 2, 3}, {}},
        {"each removes itself",
         {1, 2, 3},
         true,
         0,
         [](Pooled& run, Item& item) { run.list.remove(&item); },
         {3, 2, 1},
         {},
         {1, 2, 3}},
        {"one removes an element not yet visited",
         {1, 2, 3, 4},
         true,
         0,
         [](Pooled& run, Item& item) {
             // The walk runs 4, 3, 2, 1, so 2 is removed ahead of its turn and must be skipped.
             if (item.id == 4) run.list.remove(run.find(2));
         },
         {4, 3, 1},
         {1, 3, 4},
         {2}},
        {"one removes an element already visited",
         {1, 2, 3},
         false,
         0,
         [](Pooled& run, Item& item) {
             // Removing 1 behind the walk must not shift the position, or an element would be
             // visited twice or missed.
             if (item.id == 3) run.list.remove(run.find(1));
         },
         {1, 2, 3},
         {2, 3},
         {1}},
        {"additions wait for the next walk",
         {1, 2},
         false,
         0,
         [](Pooled& run, Item& item) { run.add(item.id + 10); },
         {1, 2},
         {1, 2, 11, 12},
         {}},
        {"an added element removed in the same walk",
         {1},
         true,
         0,
         [](Pooled& run, Item&) { run.list.remove(run.add(5)); },
         {1},
         {1},
         {5}},
        {"a nested walk does not compact under the outer one",
         {1, 2, 3},
         false,
         0,
         [](Pooled& run, Item& item) {
             // Only the visit of 1 starts the inner walk, which removes 2. When it ends the outer
             // walk is still running, so 2 may not be released yet, and the outer walk goes on to
             // 3. Inner visits are not recorded.
             if (item.id != 1) return;
             run.list.forEach([&](Item& inner) {
                 if (inner.id == 2) run.list.remove(&inner);
             });
             EXPECT_TRUE(run.pooled.empty());
         },
         {1, 3},
         {1, 3},
         {2}},
        {"the cap drops the oldest, also during a walk",
         {1, 2, 3},
         false,
         3,
         [](Pooled& run, Item& item) {
             // Adding 4 goes over the cap of 3, so 1 is dropped. The new element is not visited in
             // this walk.
             if (item.id == 2) run.add(4);
         },
         {1, 2, 3},
         {2, 3, 4},
         {1}},
        {"clear inside a walk",
         {1, 2, 3},
         true,
         0,
         [](Pooled& run, Item& item) {
             // Clearing during the first visit ends the walk in effect: 2 and 1 are never reached,
             // but all three are released.
             if (item.id == 3) run.list.clear();
         },
         {3},
         {},
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pooled run;
        for (int id : c.start) run.add(id);
        // The cap comes after the starting elements, none of which exceed it, so nothing is
        // dropped before the walk.
        run.list.setCap(c.cap);
        auto visit = [&](Item& item) {
            run.visited.push_back(item.id);
            c.visit(run, item);
            // Nothing reaches the pool while the walk runs.
            EXPECT_TRUE(run.pooled.empty());
        };
        if (c.newestFirst)
            run.list.forEachNewestFirst(visit);
        else
            run.list.forEach(visit);
        EXPECT_FALSE(run.list.walking());
        EXPECT_EQ(run.visited, c.visited);
        EXPECT_EQ(ids(run.list), c.after);
        EXPECT_EQ(run.list.size(), c.after.size());
        // Sorted because the order of release is not part of what is checked.
        std::vector<int> pooled = run.pooled;
        std::sort(pooled.begin(), pooled.end());
        EXPECT_EQ(pooled, c.pooled);
        // Each release must already see the final size, so the callback can read the list's size
        // without counting removed elements.
        for (std::size_t size : run.sizeAtRelease) EXPECT_EQ(size, c.after.size());
    }
}

TEST(SafeList, outsideAWalkRemovalAndCapReleaseAtOnce) {
    Pooled run(2);
    run.add(1);
    run.add(2);
    // With a cap of 2 the third element pushes out the oldest, and no walk is there to delay its
    // release.
    run.add(3);
    EXPECT_EQ(ids(run.list), (std::vector<int>{2, 3}));
    EXPECT_EQ(run.pooled, (std::vector<int>{1}));
    EXPECT_TRUE(run.list.remove(run.find(3)));
    EXPECT_FALSE(run.list.remove(nullptr));
    EXPECT_EQ(run.pooled, (std::vector<int>{1, 3}));
    EXPECT_EQ(run.list.front()->id, 2);
    EXPECT_EQ(run.list.back()->id, 2);
}
