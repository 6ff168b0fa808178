#pragma once

#include <map>
#include <string>
#include <vector>

#include "Image.h"

namespace assettool {

// One named picture made from a source, with the place it was defined (for duplicate reports).
struct Picture {
    std::string name;
    Image image;
    std::string file;
    int line = 0;
    // Written as its own PNG (the full-screen textures) instead of going into the atlas.
    bool separate = false;
};

// Every picture the art sources and the font builder made, by name. Owned by the art build;
// refuses a second picture of the same name with both places in the message.
class ArtLibrary {
public:
    void add(Picture picture);
    const std::vector<Picture>& pictures() const { return all; }
    const Picture* find(const std::string& name) const;

private:
    std::vector<Picture> all;
    std::map<std::string, size_t> byName;
};

// Named colours and three-tone ramps (shadow, base, light) shared by all art sources.
class ColorTable {
public:
    void addColor(const std::string& name, Rgba c) { named[name] = c; }
    void addRamp(const std::string& name, Rgba shadow, Rgba base, Rgba light) { ramps[name] = {shadow, base, light}; }
    bool hasRamp(const std::string& name) const { return ramps.count(name) != 0; }
    // Tone 0 shadow, 1 base, 2 light.
    Rgba rampTone(const std::string& name, int tone) const { return ramps.at(name)[tone]; }
    // "#rrggbb[aa]", "none", a colour name or "ramp.1" to "ramp.3"; false when unknown.
    bool resolve(const std::string& text, Rgba& out) const;

private:
    std::map<std::string, Rgba> named;
    std::map<std::string, std::vector<Rgba>> ramps;
};

}  // namespace assettool
