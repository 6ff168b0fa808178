#pragma once

#include <string>

#include "BuiltAtlas.h"

// Renders the built atlas for review: every picture whose name starts with a prefix, labelled
// with its name in our own small font, and a sample line of each font. Used by the
// "contact" mode of the asset tool.
class ContactSheet {
public:
    // `scale` enlarges the pictures (not the labels); an empty prefix takes the whole atlas.
    static Image render(const BuiltAtlas& atlas, const std::string& prefix, int scale, bool withFonts);
};
