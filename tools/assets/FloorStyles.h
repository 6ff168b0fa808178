#pragma once

#include <functional>
#include <map>
#include <string>

#include "TilePainter.h"

namespace assettool {

// The floor patterns by style name; each paints a whole 32 x 32 cell for one seed.
namespace floorstyles {
using Painter = std::function<void(Image&, const TilePainter::Params&, uint32_t)>;
const std::map<std::string, Painter>& all();
}  // namespace floorstyles

}  // namespace assettool
