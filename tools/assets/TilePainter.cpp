/*
 * Paints floor and wall tiles pixel by pixel from a colour ramp, an accent ramp and seeded noise.
 * Floors are handed to a painter looked up by style. For walls, texel picks a material function
 * that returns a brightness or an accent, and shade adds a positional bias and turns it into a
 * colour. wallFace and wallEdge build on the look of wallTop, so a change to its seed or shading
 * has to be matched there. The noise takes its seed from the parameters and the variant, not from
 * shared state.
 */
#include "TilePainter.h"

#include <cmath>
#include <stdexcept>

#include "FloorStyles.h"
#include "PaintKit.h"

namespace assettool {

namespace {

using P = TilePainter::Params;
constexpr int N = TilePainter::CELL;

// The surface of a wall material: a tone around 1 and, where the accent shows, the accent colour.
struct Texel {
    // Ignored once accent is set: shade then uses accentTone alone.
    double t = 1;
    bool accent = false;
    double accentTone = 1;
};

// Odd rows are shifted by half a brick and wrapped at the tile width, so the bond continues across
// the left and right edges. On a face the bricks are 8 pixels high, on a top 16. The last column
// and row of each brick form the dark joint, the first ones a light edge.
Texel brick(int x, int y, uint32_t s, bool face) {
    const int bw = face ? 16 : 16, bh = face ? 8 : 16;
    const int row = y / bh;
    const int sx = noise::wrap(x + (row % 2 ? bw / 2 : 0), N);
    const int lx = sx % bw, ly = y % bh;
    Texel out;
    out.t = 1.0 + (noise::unit(s, sx / bw, row) - 0.5) * 0.4 + (noise::fractal(x, y, N, s) - 0.5) * 0.3;
    if (lx == bw - 1 || ly == bh - 1)
        out.t = -0.1;
    else if (ly == 0 || lx == 0)
        out.t += 0.45;
    else if (ly == bh - 2)
        out.t -= 0.35;
    return out;
}

Texel rock(int x, int y, uint32_t s, bool) {
    const paint::Cells c = paint::cells(x, y, 6, N, s);
    Texel out;
    // Small where the two distances from cells are nearly equal, that is, near the border between
    // two stones. Below 1.1 it becomes a dark joint; from there to 3.0 a bevel shaded by the
    // direction from the stone's centre.
    const double edge = c.d2 - c.d1;
    out.t = 1.0 + (noise::unit(s, c.id, 3) - 0.5) * 0.5;
    if (edge < 1.1)
        out.t = -0.2;
    else if (edge < 3.0)
        out.t += paint::facing(x - c.cx, y - c.cy) * 0.6;
    return out;
}

Texel wood(int x, int y, uint32_t s, bool face) {
    // a runs across the planks and b along them, so boards stand upright on a face and lie flat on
    // a top. Sampling the noise at a * 4 and b * 0.5 stretches the grain along the board.
    const int a = face ? x : y, b = face ? y : x;
    const int plank = a / 8;
    Texel out;
    out.t = 1.0 + (noise::unit(s, plank) - 0.5) * 0.4 +
            (noise::value(a * 4.0, b * 0.5, 8, N * 4, s + plank) - 0.5) * 0.5;
    if (a % 8 == 7)
        out.t = -0.2;
    else if (a % 8 == 0)
        out.t += 0.5;
    if (face && (b == 6 || b == 24) && a % 8 >= 3 && a % 8 <= 4) out.t = 2.1;  // nails
    return out;
}

Texel crystalWall(int x, int y, uint32_t s, bool face) {
    Texel out = rock(x, y, s, face);
    const paint::Cells c = paint::cells(x, y, 7, N, s + 21);
    // A second cell pattern with its own seed is laid over the rock, and cells drawing below 0.35
    // become crystals. The d1 limit keeps each one near its centre.
    if (noise::unit(s, c.id, 8) < 0.35 && c.d1 < 5) {
        out.accent = true;
        out.accentTone = c.d2 - c.d1 < 1 ? 0.3 : (x < c.cx ? 2.0 : 1.1);
    }
    return out;
}

Texel bone(int x, int y, uint32_t s, bool face) {
    Texel out = rock(x, y, s, face);
    out.t -= 0.2;
    const int cx = 8 + 16 * (x / 16), cy = 8 + 16 * (y / 16);
    const int dx = x - cx, dy = y - cy;
    // One draw per 16-pixel block, truncated to 0, 1 or 2: a draw of 0.5 gives 1. Blocks with 2
    // stay plain rock.
    const int kind = static_cast<int>(noise::unit(s, x / 16, y / 16) * 3);
    if (kind == 0 && dx * dx + dy * dy <= 12 && !(dy == 0 && (dx == -2 || dx == 2))) {  // a skull
        out.accent = true;
        out.accentTone = dy == 0 && (dx == -2 || dx == 2) ? 0 : (dy >= 2 ? 0.9 : 1.6);
        if (dy == 1 && (dx == -2 || dx == 2)) out.accentTone = 0;
    } else if (kind == 1 && std::abs(dx - dy) <= 0 && std::abs(dx) <= 5) {  // a bone
        out.accent = true;
        out.accentTone = 1.5;
    }
    return out;
}

Texel metal(int x, int y, uint32_t s, bool) {
    Texel out;
    const int lx = x % 16, ly = y % 16;
    out.t = 1.0 + (noise::unit(s, x / 16, y / 16) - 0.5) * 0.3;
    // Joints are tested before highlights, so the dark line wins where the two meet in a plate's
    // corner.
    if (lx == 15 || ly == 15)
        out.t = -0.2;
    else if (lx == 0 || ly == 0)
        out.t = 1.7;
    else if ((lx == 2 || lx == 13) && (ly == 2 || ly == 13))
        out.t = 2.2;
    return out;
}

Texel iceWall(int x, int y, uint32_t s, bool) {
    Texel out;
    out.t = 1.1 + (noise::fractal(x, y, N, s) - 0.5) * 0.6;
    if (noise::wrap(x + y, 13) == 0) out.t += 0.8;
    return out;
}

Texel tree(int x, int y, uint32_t s, bool face) {
    Texel out;
    if (face && y > 10) {  // trunks
        const int lx = noise::wrap(x + 4, 16);
        if (lx >= 3 && lx <= 12) {
            out.accent = true;
            // The random grain belongs to the last branch only; the outline column at lx == 3
            // stays exactly 0.
            out.accentTone = lx == 3 ? 0 : (lx < 7 ? 1.5 : 0.8) + (noise::unit(s, x, y) - 0.5) * 0.4;
        } else {
            out.t = -0.2;
        }
        return out;
    }
    const double v = noise::value(x, y, 4, N, s) * 0.6 + noise::value(x, y, 8, N, s + 3) * 0.4;
    const double w =
        noise::value(x - 1, y - 1, 4, N, s) * 0.6 + noise::value(x - 1, y - 1, 8, N, s + 3) * 0.4;
    // w is the same noise one pixel up and to the left, so v - w is the local slope and foliage
    // appears lit from that side. With v = 0.55 and w = 0.5 the slope adds 0.2.
    out.t = 0.6 + (v - 0.5) * 1.6 + (v - w) * 4;
    return out;
}

Texel cloudWall(int x, int y, uint32_t s, bool) {
    Texel out;
    const double v = noise::value(x, y, 8, N, s);
    const double w = noise::value(x - 2, y - 2, 8, N, s);
    // Sampled two pixels away rather than one, which gives broader, softer shading than in tree.
    out.t = 1.2 + (v - 0.5) * 1.2 + (v - w) * 3;
    return out;
}

Texel pipe(int x, int y, uint32_t s, bool face) {
    Texel out = metal(x, y, s, face);
    // The pipe covers columns 5 to 9 of every 16 and shows on faces only; a top is plain metal.
    const int lx = noise::wrap(x - 5, 16);
    if (face && lx < 5) {
        out.accent = true;
        out.accentTone = lx == 0 ? 0.2 : lx == 1 ? 2.0 : lx == 4 ? 0.2 : 1.2;
        if (y % 12 == 0) out.accentTone = 0.4;
    }
    return out;
}

Texel texel(const std::string& style, int x, int y, uint32_t s, bool face) {
    if (style == "brick") return brick(x, y, s, face);
    if (style == "rock") return rock(x, y, s, face);
    if (style == "wood") return wood(x, y, s, face);
    if (style == "crystal") return crystalWall(x, y, s, face);
    if (style == "bone") return bone(x, y, s, face);
    if (style == "metal") return metal(x, y, s, face);
    if (style == "ice") return iceWall(x, y, s, face);
    if (style == "tree") return tree(x, y, s, face);
    if (style == "cloud") return cloudWall(x, y, s, face);
    if (style == "pipe") return pipe(x, y, s, face);
    throw std::invalid_argument("unknown wall style '" + style + "'");
}

Rgba shade(const P& p, const Texel& tx, double bias, int x, int y) {
    // Accents take half the bias, so edges and gradients change them less than the base material.
    if (tx.accent) return paint::tone(p.ramp2, tx.accentTone + bias * 0.5);
    return paint::dithered(p.ramp, tx.t + bias, x, y);
}

// Wears a finished face from row top downwards: variant 1 gets a crack, 2 gets drips, 3 gets both,
// and other variants stay untouched.
void damage(Image& img, const P& p, int variant, uint32_t s, int top) {
    if (variant == 1 || variant == 3) {  // a crack running down
        double x = 6 + noise::unit(s, 1) * 20;
        for (int y = top; y < top + 12 + variant * 2 && y < N - 2; ++y) {
            img.set(static_cast<int>(x), y, paint::tone(p.ramp, -0.5));
            img.set(static_cast<int>(x) + 1, y, paint::tone(p.ramp, 1.6));
            x += noise::unit(s, y) < 0.5 ? -0.7 : 0.7;
        }
    }
    if (variant == 2 || variant == 3) {  // accent dripping from the top
        for (int x = 0; x < N; ++x) {
            // Multiplying two draws favours short drips. The second is shared by four neighbouring
            // columns, so long ones appear in clusters.
            const int len = static_cast<int>(noise::unit(s, x, 5) * noise::unit(s, x / 4, 6) * 9);
            for (int y = top; y < top + len; ++y)
                img.set(x, y, paint::tone(p.ramp2, y == top + len - 1 ? 0.3 : 1.2));
        }
    }
}

}  // namespace

Image TilePainter::floor(const Params& p, int variant) {
    const auto& styles = floorstyles::all();
    const auto it = styles.find(p.style);
    if (it == styles.end()) throw std::invalid_argument("unknown floor style '" + p.style + "'");
    Image img(CELL, CELL, {0, 0, 0, 255});
    // The last number differs between floor, top and face, so that tiles of one seed and variant
    // don't share a pattern.
    it->second(img, p, noise::hash(p.seed, variant + 1, 0x5EED));
    return img;
}

Image TilePainter::wallTop(const Params& p, int variant) {
    Image img(CELL, CELL);
    const uint32_t s = noise::hash(p.seed, variant + 1, 0x70B);
    for (int y = 0; y < CELL; ++y) {
        for (int x = 0; x < CELL; ++x) {
            double bias = -0.7;
            // Light edges are tested first, so they win in the corners where they meet the dark
            // right and bottom edges.
            if (x == 0 || y == 0)
                bias = 0.6;
            else if (x == CELL - 1 || y == CELL - 1)
                bias = -1.1;
            img.at(x, y) = shade(p, texel(p.style, x, y, s, false), bias, x, y);
        }
    }
    return img;
}

Image TilePainter::wallFace(const Params& p, int variant) {
    Image img(CELL, CELL);
    const uint32_t s = noise::hash(p.seed, variant + 1, 0xFACE);
    // Must equal the seed wallTop uses for variant 0. The lip shows rows 28 to 31 of that texture,
    // so every face variant carries the same lip material.
    const uint32_t topSeed = noise::hash(p.seed, 1, 0x70B);
    for (int y = 0; y < CELL; ++y) {
        for (int x = 0; x < CELL; ++x) {
            if (y < 4) {  // the lip of the wall top
                img.at(x, y) = shade(p, texel(p.style, x, y + 28, topSeed, false), y == 0 ? 0.5 : -0.2, x, y);
            } else if (y == 4) {
                img.at(x, y) = paint::tone(p.ramp, -0.6);
            } else if (y >= CELL - 2) {
                img.at(x, y) = paint::tone(p.ramp, y == CELL - 1 ? -0.9 : -0.5);
            } else {
                // Brightens the upper part and darkens the lower: 0.3 at row 5, 0 at row 14, -0.5
                // at row 29.
                const double gradient = (14.0 - y) / 30.0;
                img.at(x, y) = shade(p, texel(p.style, x, y, s, true), gradient, x, y);
            }
        }
    }
    // Painted last, and from row 5, so the marks lie over the material and leave the lip and its
    // shadow line alone.
    damage(img, p, variant, s, 5);
    return img;
}

// Draws three-pixel rims over the plain top, on sides chosen by parts of the suffix: right_top
// gives top and right, middle gives left and right. A suffix that matches nothing returns the
// plain top.
Image TilePainter::wallEdge(const Params& p, const std::string& suffix) {
    Image img = wallTop(p, 0);
    const bool top = suffix.find("top") != std::string::npos || suffix == "single";
    const bool bottom = suffix == "single";
    const bool left = suffix.rfind("left", 0) == 0 || suffix.rfind("middle", 0) == 0;
    const bool right = suffix.rfind("right", 0) == 0 || suffix.rfind("middle", 0) == 0;
    for (int i = 0; i < CELL; ++i) {
        for (int k = 0; k < 3; ++k) {
            const Rgba rim = paint::tone(p.ramp, k == 0 ? 2.4 : (k == 1 ? 2.0 : 1.4));
            // Later writes win where rims cross, so in a corner the side rim covers the top one.
            if (top) img.at(i, k) = rim;
            if (left) img.at(k, i) = rim;
            if (right) img.at(CELL - 1 - k, i) = paint::tone(p.ramp, k == 0 ? 0.0 : 0.6);
            if (bottom) img.at(i, CELL - 1 - k) = paint::tone(p.ramp, k == 0 ? -0.4 : 0.5);
        }
    }
    return img;
}

// Each name here works through the substring tests in wallEdge, so a new one has to fit them to
// get a rim.
const std::vector<std::string>& TilePainter::edgeSuffixes() {
    static const std::vector<std::string> suffixes{"top",      "left",      "right",      "middle",
                                                   "left_top", "right_top", "middle_top", "single"};
    return suffixes;
}

}  // namespace assettool
