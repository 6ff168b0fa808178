/*
 * Recycles atlas pictures by name: add hides a picture and stores it, and getImage restores its
 * look before handing it out again.
 */
#include "frame/ImagePool.h"

#include "frame/Game.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextureAtlas.h"

std::shared_ptr<Image> ImagePool::getImage(const std::string& name) {
    auto& spare = map[name];
    if (!spare.empty()) {
        std::shared_ptr<Image> image = spare.front();
        // The longest-waiting spare goes first. Only the properties below are reset; the caller
        // sets the rest.
        spare.erase(spare.begin());
        image->scaleX = image->scaleY = 1;
        image->rotation = 0;
        image->color = 0xFFFFFF;
        image->visible = image->touchable = true;
        image->alpha = 1;
        image->filter.reset();
        return image;
    }
    if (!game->atlas) return nullptr;
    auto texture = game->atlas->getTexture(name);
    return texture ? std::make_shared<Image>(texture) : nullptr;
}

void ImagePool::add(std::shared_ptr<Image> image, const std::string& name) {
    image->alpha = 1;
    image->visible = false;
    image->touchable = false;
    // Pictures with "bullet/" in their name stay attached to their parent, merely hidden.
    if (name.find("bullet/") == std::string::npos) image->removeFromParent();
    map[name].push_back(std::move(image));
}
