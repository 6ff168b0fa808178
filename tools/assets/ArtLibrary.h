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

}  // namespace assettool
