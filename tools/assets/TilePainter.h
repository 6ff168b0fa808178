#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace assettool {

// Paints the 32-pixel cell pictures from a style name and colour ramps: floor variations,
// wall tops (the ceiling seen from above), wall faces and the ice edges. Light comes from the
// top left. Stateless; every picture depends only on its parameters.
class TilePainter {
public:
    struct Params {
        std::string style;
        std::vector<Rgba> ramp;   // shadow, base, light of the main material
        std::vector<Rgba> ramp2;  // the accent material (moss, blood, veins, lava ...)
        unsigned seed = 1;
    };

    static constexpr int CELL = 32;

    // Floor variation `variant`; throws std::invalid_argument on an unknown style.
    static Image floor(const Params& p, int variant);
    static Image wallTop(const Params& p, int variant);
    static Image wallFace(const Params& p, int variant);
    // An ice wall with its open sides rimmed (suffix "top", "left", "middle_top", "single" ...).
    static Image wallEdge(const Params& p, const std::string& suffix);
    static const std::vector<std::string>& edgeSuffixes();
};

}  // namespace assettool
