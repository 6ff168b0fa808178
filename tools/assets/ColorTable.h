#pragma once

#include <map>
#include <string>
#include <vector>

#include "Image.h"

namespace assettool {

// Named colours and three-tone ramps (shadow, base, light) shared by all art sources.
class ColorTable {
public:
    void addColor(const std::string& name, Rgba c) { named[name] = c; }
    void addRamp(const std::string& name, Rgba shadow, Rgba base, Rgba light) {
        ramps[name] = {shadow, base, light};
    }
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
