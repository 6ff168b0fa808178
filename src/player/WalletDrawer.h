#pragma once

#include <memory>

class Gold;
class Container;
class Image;

// The drawer under the gold counter: its background, raised to cover only the icons the
// ascension level has opened, and the arrow that opens it. Fades with the fold of its Gold,
// which owns it.
class WalletDrawer {
public:
    // The drawer's background hides this much behind the wallet at levels 0 and 1.
    static constexpr double RAISE_LEVEL_0 = 64;
    static constexpr double RAISE_LEVEL_1 = 32;
    static constexpr double TOP = 20;

    Gold& gold;
    std::shared_ptr<Image> foldBg;
    std::shared_ptr<Image> foldBtn;

    // Makes the drawer's background in the container; the arrow comes later (addArrow), so
    // that it lies over the wallet.
    WalletDrawer(Gold& gold, Container& holder);
    void addArrow(Container& holder);
    // How far the background is raised at an ascension level.
    static double raiseFor(int level);
    // Places and fades the pictures; an arena run hides the arrow.
    void update(int level, bool arena);
};
