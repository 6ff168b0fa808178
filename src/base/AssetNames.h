#pragma once

#include <string>
#include <vector>

// The registry of every picture, font and sound name the code asks for by a fixed name (names
// that come from the data files are found there). Code that asks for a new fixed name adds it
// here; the asset completeness test checks each against the built assets.
class AssetNames {
public:
    static const std::vector<std::string>& textures();
    static const std::vector<std::string>& fonts();
    // Every sound file: music, ambience and effects, by the sound's own name.
    static const std::vector<std::string>& sounds();
    // The music sounds among them (each loops and lasts at least a minute).
    static const std::vector<std::string>& music();
};
