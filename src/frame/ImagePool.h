#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class Game;
class Image;

// The single factory of atlas pictures: hands out a spare picture of a name when one was
// given back, else a new one. Owned by Game.
class ImagePool {
public:
    Game* game;
    std::map<std::string, std::vector<std::shared_ptr<Image>>> map;

    explicit ImagePool(Game* game) : game(game) {}
    // A picture of the atlas picture `name`, recycled or new; null when the atlas lacks it.
    std::shared_ptr<Image> getImage(const std::string& name);
    // Gives a picture back under `name`.
    void add(std::shared_ptr<Image> image, const std::string& name);
};
