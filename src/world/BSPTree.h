#pragma once

#include <memory>
#include <vector>

#include "world/BSPContainer.h"

// One node of the fort's partition: a rectangle and, when it was cut, its two halves.
class BSPTree {
public:
    explicit BSPTree(BSPContainer leaf);

    // The uncut rectangles, left sub-tree first, depth first.
    std::vector<BSPContainer> getLeafs() const;

    BSPContainer leaf;
    std::unique_ptr<BSPTree> lChild;
    std::unique_ptr<BSPTree> rChild;
};
