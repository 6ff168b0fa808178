/*
 * Builds the fort's partition by recursion: split_container asks random_split for two parts and
 * descends into the first before the second. The budget is counted on the shared generator, so
 * cuts made in the left branch leave fewer for the right.
 */
#include "world/BSPContainer.h"

#include "world/BSPTree.h"
#include "world/FloorPlan.h"
#include "world/LevelFortGenerator.h"

BSPContainer::BSPContainer(LevelFortGenerator& generator, int x, int y, int w, int h)
    : generator(&generator), x(x), y(y), w(w), h(h) {}

std::unique_ptr<BSPTree> BSPContainer::split_container(int iter) {
    auto node = std::make_unique<BSPTree>(*this);
    if (iter == 0) return node;
    auto parts = random_split();
    // A refused cut leaves both children null, which is how getLeafs knows a leaf.
    if (!parts) return node;
    node->lChild = parts->first.split_container(iter - 1);
    node->rChild = parts->second.split_container(iter - 1);
    return node;
}

std::optional<std::pair<BSPContainer, BSPContainer>> BSPContainer::random_split() {
    if (generator->totalRooms >= generator->targetRooms) return std::nullopt;
    Random& utils = generator->plan.utils;
    for (int draw = 0; draw < MAX_REJECTED_DRAWS; ++draw) {
        if (utils.rndInt(0, 1) == 0) {
            int firstW = static_cast<int>(utils.rndInt(1, w));
            BSPContainer first(*generator, x, y, firstW, h);
            BSPContainer second(*generator, x + firstW, y, w - firstW, h);
            // Both parts must be at least 0.465 times as wide as high: a 20 by 20 rectangle passes
            // only at 10, since 9 gives 0.45. A second part of width 0 fails here too.
            if (static_cast<double>(first.w) / first.h < W_RATIO ||
                static_cast<double>(second.w) / second.h < W_RATIO)
                continue;
            ++generator->totalRooms;
            return std::make_pair(first, second);
        }
        int firstH = static_cast<int>(utils.rndInt(1, h));
        BSPContainer first(*generator, x, y, w, firstH);
        BSPContainer second(*generator, x, y + firstH, w, h - firstH);
        if (static_cast<double>(first.h) / first.w < H_RATIO ||
            static_cast<double>(second.h) / second.w < H_RATIO)
            continue;
        ++generator->totalRooms;
        return std::make_pair(first, second);
    }
    return std::nullopt;
}
