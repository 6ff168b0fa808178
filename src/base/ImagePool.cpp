/*
 * Hands out pictures by name and takes them back for reuse, with one queue of spares per name. A
 * picture leaves its queue in getImage, is wiped by reset, and returns through add. The queues
 * trust the name they are given, so a picture must come back once, under the texture name it was
 * fetched with.
 */
#include "base/ImagePool.h"

#include <array>
#include <string_view>

#include "platform/engine/Image.h"
#include "platform/engine/Texture.h"

ImagePool::ImagePool(TextureSource source, ZoomOption zoomOption)
    : textures(std::move(source)), zoom(std::move(zoomOption)) {}

std::shared_ptr<Image> ImagePool::getImage(const std::string& name) {
    auto& spare = map[name];
    if (!spare.empty()) {
        std::shared_ptr<Image> image = spare.front();
        spare.pop_front();
        reset(*image);
        return image;
    }
    auto image = std::make_shared<Image>(textures ? textures(name) : nullptr);
    // Set only here: reset leaves smoothing alone, so a reused picture keeps the filtering chosen
    // when it was made.
    image->smoothing = zoom && zoom() && isWorldPicture(name);
    return image;
}

std::shared_ptr<Image> ImagePool::picture(const std::string& texture, const std::string& name) {
    std::shared_ptr<Image> image = getImage(texture);
    // Must follow getImage, whose reset clears the name. The spare queue still goes by the
    // texture, not by this name.
    image->name = name.empty() ? texture : name;
    return image;
}

void ImagePool::add(const std::shared_ptr<Image>& image, const std::string& name) {
    if (!image) return;
    map[name].push_back(image);
    image->alpha = 1;
    image->visible = false;
    image->touchable = false;
    // Projectile pictures stay in their container while spare, so only the hidden flag keeps them
    // from being drawn.
    if (name.find("bullet/") == std::string::npos) image->removeFromParent();
}

// The parts match anywhere in the name and by case, so "items/bow/x" counts but "emptyItem" does
// not. Hero names must match whole.
bool ImagePool::isWorldPicture(const std::string& name) {
    static constexpr std::array<std::string_view, 5> PARTS{"bullet/", "enemies/", "floor/", "wall/", "item"};
    static constexpr std::array<std::string_view, 6> HEROES{"archer",      "assassin", "healer",
                                                            "necromancer", "paladin",  "warrior"};
    for (std::string_view part : PARTS)
        if (name.find(part) != std::string::npos) return true;
    for (std::string_view hero : HEROES)
        if (name == hero) return true;
    return false;
}

void ImagePool::reset(Image& image) {
    image.scaleX = 1;
    image.scaleY = 1;
    image.rotation = 0;
    image.color = 0xFFFFFF;
    image.visible = true;
    image.alpha = 1;
    image.touchable = true;
    image.filter = nullptr;
    // A name set by the last user (a hub door) would keep taps on the new user from
    // counting as taps on empty space.
    image.name.clear();
}
