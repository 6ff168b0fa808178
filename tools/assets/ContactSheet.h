#pragma once

#include <string>

#include "BuiltAtlas.h"

namespace assettool {

// Renders the built atlas for review: every picture whose name starts with a prefix, labelled
// with its name in our own small font, and a sample line of each font. Used by the
// "contact" mode of the asset tool.
class ContactSheet {
public:
    // Pictures whose name starts with one of the comma-separated `prefix`es (all for an empty one,
    // none for "@fonts"), the font
    // samples when `withFonts`, laid out `width` pixels wide.
    static Image render(const BuiltAtlas& atlas, const std::string& prefix, bool withFonts, int width);
};

}  // namespace assettool
