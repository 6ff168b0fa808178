#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace assettool {

// Paints the pictures that are easier to describe by measures than by grids: the ceiling
// shadows, the speech-bubble backgrounds, bars and the two full-screen textures. Stateless.
class UiPainter {
public:
    // kind "bot", "cornerIn", "side" or "corner": a 32 x 32 grey picture for multiply blending.
    static Image shadow(const std::string& kind);
    // A rounded box with a tail at the bottom ("left" or "center").
    static Image bubble(int width, int height, const std::string& tail, Rgba fill, Rgba ink);
    // A horizontal bar lit from the top; `frame` draws a dark frame instead (the bar's background).
    static Image bar(int width, int height, const std::vector<Rgba>& ramp, bool frame);
    // style "dark" (the background) or "red" (the red flash).
    static Image screen(const std::string& style, int width, int height);
};

}  // namespace assettool
