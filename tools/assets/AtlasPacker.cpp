/*
 * Arranges pictures in rows on a sheet and saves the sheet with a list of their positions. pack
 * sorts the pictures and tries growing sheet sizes until one attempt succeeds, and that attempt
 * leaves the image and rectangles that write saves, so pack has to come first.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "XmlText.h"

namespace assettool {

void AtlasPacker::pack(const ArtLibrary& library) {
    std::vector<const Picture*> order;
    for (const Picture& p : library.pictures())
        if (!p.separate) order.push_back(&p);
    // Pictures of equal size keep their library order, so the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [](const Picture* a, const Picture* b) {
        if (a->image.height != b->image.height) return a->image.height > b->image.height;
        return a->image.width > b->image.width;
    });
    // Each attempt may be at most as high as it is wide; only the last one, below, may grow
    // taller.
    for (int width : {512, 1024, 2048, 4096})
        if (tryPack(order, width, width)) return;
    if (!tryPack(order, 4096, 16384))
        throw std::runtime_error("the pictures do not fit into a 4096 x 16384 atlas");
}

bool AtlasPacker::tryPack(const std::vector<const Picture*>& order, int width, int maxHeight) {
    rects.clear();
    int x = PAD, y = PAD, shelf = 0;
    for (const Picture* p : order) {
        if (p->image.width + 2 * PAD > width) return false;
        // At width 512, pictures 100 wide start at 2, 104, 206, 308 and 410; the fifth fits since
        // 410 + 100 + 2 = 512, and the sixth opens a new row.
        if (x + p->image.width + PAD > width) {
            x = PAD;
            y += shelf + PAD;
            shelf = 0;
        }
        rects.push_back({p->name, x, y, p->image.width, p->image.height});
        x += p->image.width + PAD;
        shelf = std::max(shelf, p->image.height);
    }
    // Rounds the height up to a multiple of 4, so 61 becomes 64.
    const int height = (y + shelf + PAD + 3) / 4 * 4;
    if (height > maxHeight) return false;
    image = Image(width, height);
    // Needs rects in the same order as the pictures, so the sort by name has to wait until after
    // this loop.
    for (size_t i = 0; i < order.size(); ++i) image.copyFrom(order[i]->image, rects[i].x, rects[i].y);
    std::sort(rects.begin(), rects.end(), [](const Placed& a, const Placed& b) { return a.name < b.name; });
    return true;
}

bool AtlasPacker::write(const std::string& dir) const {
    if (!image.savePng(dir + "/atlas.png")) return false;
    std::ofstream out(dir + "/atlas.xml");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"atlas.png\">\n";
    for (const Placed& r : rects)
        out << "  <SubTexture name=\"" << xmlEscape(r.name) << "\" x=\"" << r.x << "\" y=\"" << r.y
            << "\" width=\"" << r.width << "\" height=\"" << r.height << "\"/>\n";
    out << "</TextureAtlas>\n";
    return static_cast<bool>(out);
}

}  // namespace assettool
