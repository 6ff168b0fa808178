#pragma once

#include <memory>
#include <optional>
#include <utility>

class BSPTree;
class LevelFortGenerator;

// A rectangle of cells in the fort's binary space partition. It cuts itself in two at a
// random place, spending one unit of the fort generator's split budget per cut.
class BSPContainer {
public:
    BSPContainer(LevelFortGenerator& generator, int x, int y, int w, int h);

    // The tree of this rectangle, split at most `iter` levels deep, left part first.
    std::unique_ptr<BSPTree> split_container(int iter);
    // The two parts of one accepted cut, or nothing when the budget is spent or no cut
    // passes within the redraw limit.
    std::optional<std::pair<BSPContainer, BSPContainer>> random_split();

    static constexpr double W_RATIO = 0.465;
    static constexpr double H_RATIO = 0.465;
    static constexpr int MAX_REJECTED_DRAWS = 1000;

    LevelFortGenerator* generator;
    int x;
    int y;
    int w;
    int h;
};
