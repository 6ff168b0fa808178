#pragma once

#include <memory>
#include <string>

#include "platform/engine/Bitmap.h"
#include "platform/engine/Rect.h"

// A named picture: a region of a bitmap page (an atlas sub-texture or a
// whole picture). Trimmed pictures keep their untrimmed frame: the region
// is drawn at (-frame.x, -frame.y) inside a frame.width x frame.height box.
// Textures are shared by every image that shows them.
class Texture {
public:
    Texture(std::shared_ptr<const Bitmap> page, const Rect& region, std::string name = "");
    Texture(std::shared_ptr<const Bitmap> page, const Rect& region, const Rect& frame, std::string name);

    // A texture of a whole PNG file; throws AssetError.
    static std::shared_ptr<Texture> fromFile(const std::string& path);
    static std::shared_ptr<Texture> fromBitmap(Bitmap bitmap, std::string name = "");

    std::string name;
    double pivotX = 0;  // suggested pivot from the atlas, applied by new images
    double pivotY = 0;

    const std::shared_ptr<const Bitmap>& page() const { return pagePtr; }
    const Rect& region() const { return regionRect; }
    const Rect& frame() const { return frameRect; }
    double width() const { return frameRect.width; }
    double height() const { return frameRect.height; }

private:
    std::shared_ptr<const Bitmap> pagePtr;
    Rect regionRect;
    Rect frameRect;
};
