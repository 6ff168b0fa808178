/*
 * Builds textures from a shared page, a region and a frame; when no frame is given it is the
 * region's size at (0, 0), which means untrimmed.
 */
#include "platform/engine/Texture.h"

#include <utility>

Texture::Texture(std::shared_ptr<const Bitmap> page, const Rect& region, std::string name)
    : Texture(std::move(page), region, Rect{0, 0, region.width, region.height}, std::move(name)) {}

Texture::Texture(std::shared_ptr<const Bitmap> page, const Rect& region, const Rect& frame, std::string name)
    : name(std::move(name)), pagePtr(std::move(page)), regionRect(region), frameRect(frame) {}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path) {
    return fromBitmap(Bitmap::loadPng(path), path);
}

std::shared_ptr<Texture> Texture::fromBitmap(Bitmap bitmap, std::string name) {
    auto page = std::make_shared<const Bitmap>(std::move(bitmap));
    // The size is read from the page because `bitmap` has already been moved from.
    Rect region{0, 0, double(page->width()), double(page->height())};
    return std::make_shared<Texture>(page, region, std::move(name));
}
