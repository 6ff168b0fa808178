/*
 * Gathers the uncut rectangles of a partition by recursion; a node missing either child counts as
 * a leaf itself.
 */
#include "world/BSPTree.h"

BSPTree::BSPTree(BSPContainer leaf) : leaf(leaf) {}

std::vector<BSPContainer> BSPTree::getLeafs() const {
    if (!lChild || !rChild) return {leaf};
    std::vector<BSPContainer> leafs = lChild->getLeafs();
    std::vector<BSPContainer> right = rChild->getLeafs();
    leafs.insert(leafs.end(), right.begin(), right.end());
    return leafs;
}
