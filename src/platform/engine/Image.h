#pragma once

#include <memory>

#include "platform/engine/DisplayObject.h"
#include "platform/engine/Texture.h"

// A display node showing one texture at its own size (times the scale).
class Image : public DisplayObject {
public:
    // A null texture shows nothing and has a 0 x 0 size. The texture's
    // atlas pivot becomes the image's pivot.
    explicit Image(std::shared_ptr<Texture> texture);

    // Swaps the picture; the size follows the new texture.
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& texture() const { return tex; }

    Rect getBounds(const DisplayObject* space) const override;
    DisplayObject* hitTest(double localX, double localY) override;
    void render(Painter& painter) override;

private:
    std::shared_ptr<Texture> tex;
};
