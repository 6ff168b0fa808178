#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

class Image;
class Texture;

// The single factory of atlas pictures. Built once by `Game` and kept for the run. It
// fixes each new picture's filtering at creation (smoothed for world pictures while the
// zoom option is on) and hands out pictures given back under the same name, oldest
// first, reset to plain defaults. Only projectiles and map cells give pictures back.
class ImagePool {
public:
    // Looks a picture up by atlas name (null when the atlas lacks it).
    using TextureSource = std::function<std::shared_ptr<Texture>(const std::string&)>;
    // The player's zoom option, read whenever a new picture is made.
    using ZoomOption = std::function<bool()>;

    ImagePool(TextureSource textures, ZoomOption zoom);

    // A picture of `name`: the oldest spare one, reset, or a new one. A name the atlas
    // lacks gives an empty picture that draws nothing.
    std::shared_ptr<Image> getImage(const std::string& name);
    // A picture of the texture named after it (or `name`): a tap on it is no tap on empty space.
    std::shared_ptr<Image> picture(const std::string& texture, const std::string& name = "");
    // Gives a picture back under `name`: hidden, untouchable and, unless it is a
    // projectile picture ("bullet/"), detached from its container.
    void add(const std::shared_ptr<Image>& image, const std::string& name);

    // World pictures (projectiles, monsters, cells, items, hero bodies) are drawn
    // smoothed while zoomed in.
    static bool isWorldPicture(const std::string& name);

    // Spare pictures by name, oldest first.
    std::map<std::string, std::deque<std::shared_ptr<Image>>> map;

private:
    static void reset(Image& image);

    TextureSource textures;
    ZoomOption zoom;
};
