/*
 * Shows one texture as a quad and takes its bounds and hit area from that texture's size.
 */
#include "platform/engine/Image.h"

#include "platform/engine/Painter.h"

Image::Image(std::shared_ptr<Texture> texture) : tex(std::move(texture)) {
    if (tex) {
        pivotX = tex->pivotX;
        pivotY = tex->pivotY;
    }
}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    // The pivot stays as it was; only the constructor takes it from a texture.
    tex = std::move(texture);
}

Rect Image::getBounds(const DisplayObject* space) const {
    Rect local{0, 0, tex ? tex->width() : 0, tex ? tex->height() : 0};
    return boundsOf(local, space);
}

DisplayObject* Image::hitTest(double localX, double localY) {
    if (!visible || !touchable || !tex) return nullptr;
    return Rect{0, 0, tex->width(), tex->height()}.contains(localX, localY) ? this : nullptr;
}

void Image::render(Painter& painter) {
    if (!tex) return;
    const Rect& region = tex->region();
    const Rect& frame = tex->frame();
    // The frame's offset shifts the quad: a frame.x of -3 draws it from x = 3.
    Rect dst{-frame.x, -frame.y, region.width, region.height};
    painter.drawQuad(tex.get(), {0, 0, region.width, region.height}, dst, smoothing);
}
