/*
 * Paints floor patterns into N by N cells, from the colour ramps in Params and a seed, and hands
 * the painters out by style name. A painter first covers the whole cell, through ground(),
 * stones(), slabGrid(), another painter or its own loop, and may then add details, so later calls
 * overwrite earlier ones. Seed offsets and extra noise arguments keep the random choices within a
 * style apart. Marks that can cross the cell's edge go through paint::setWrapped; img.at serves
 * coordinates known to lie inside. Where ramp2 equals ramp there is no separate accent, and
 * several painters then leave their accent details out.
 */
#include "FloorStyles.h"

#include <cmath>

#include "PaintKit.h"

namespace assettool {

namespace {

using P = TilePainter::Params;
// Many numbers below, such as the 32 by 32 slab or the crosses and borders of tomb(), are fixed
// for a cell of 32 and don't follow this constant.
constexpr int N = TilePainter::CELL;

void speckle(Image& img, const std::vector<Rgba>& ramp, uint32_t seed, double dark, double light) {
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const double u = noise::unit(seed, x, y);
            if (u < dark)
                img.at(x, y) = paint::tone(ramp, 0);
            else if (u > 1 - light)
                img.at(x, y) = paint::tone(ramp, 2);
        }
    }
}

// Noise of 0.5 lands on `centre`, and `spread` is the full width of the tone range: centre 1.0 and
// spread 1.6 turn noise 0 into tone 0.2 and noise 1 into 1.8.
void ground(Image& img, const std::vector<Rgba>& ramp, uint32_t seed, double centre, double spread) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            img.at(x, y) =
                paint::dithered(ramp, centre + (noise::fractal(x, y, N, seed) - 0.5) * spread, x, y);
}

// A small round blob shaded from the top left, with a dark rim.
void pebble(Image& img, const std::vector<Rgba>& ramp, double cx, double cy, double r) {
    // The box reaches a pixel beyond the radius, so the distance test below shapes the blob and
    // not the box. It may also run past the cell, hence setWrapped.
    for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y) {
        for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > r + 0.5) continue;
            // With r = 2, pixels at distances above 1.4 and up to 2.5 form the rim at tone 0;
            // nearer ones vary around tone 1.0 with their direction from the centre.
            const double t = d > r - 0.6 ? 0.0 : 1.0 + paint::facing(dx, dy) * 0.8;
            paint::setWrapped(img, x, y, paint::tone(ramp, t));
        }
    }
}

void dirt(Image& img, const P& p, uint32_t s) {
    ground(img, p.ramp, s, 1.0, 1.0);
    speckle(img, p.ramp, s + 3, 0.05, 0.03);
    // The arguments 7, 8 and 9 give x, y and radius separate draws; one shared draw for x and y
    // would line the pebbles up on the diagonal.
    for (int i = 0; i < 3; ++i)
        pebble(img, p.ramp2, noise::unit(s, i, 7) * N, noise::unit(s, i, 8) * N, 1.0 + noise::unit(s, i, 9));
}

void pebbles(Image& img, const P& p, uint32_t s) {
    // A base centred on 0.6 stays darker than the middle tone of its ramp, and pebbles drawn later
    // overlap earlier ones.
    ground(img, p.ramp, s, 0.6, 0.6);
    for (int i = 0; i < 16; ++i)
        pebble(img, p.ramp2, noise::unit(s, i, 1) * N, noise::unit(s, i, 2) * N,
               1.5 + noise::unit(s, i, 3) * 2.2);
}

// Stones of a Voronoi diagram with mortar and top-left bevels; `stain` blends the accent in.
void stones(Image& img, const P& p, uint32_t s, int count, double stain) {
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const paint::Cells c = paint::cells(x, y, count, N, s);
            // The difference is zero midway between two stones' points and grows inwards: below
            // 1.2 is mortar, from there to 2.6 the bevel, and beyond that the flat face.
            const double edge = c.d2 - c.d1;
            // The draw on c.id shifts a whole stone's tone together, while the fractal term varies
            // it from pixel to pixel.
            double t = 1.0 + (noise::unit(s, c.id, 5) - 0.5) * 0.5 + (noise::fractal(x, y, N, s) - 0.5) * 0.4;
            if (edge < 1.2)
                t = -0.4;
            else if (edge < 2.6)
                t += paint::facing(x - c.cx, y - c.cy) * 0.7;
            Rgba col = paint::dithered(p.ramp, t, x, y);
            // A stain of 0.3 colours spots where the noise exceeds 0.7. The edge test keeps the
            // accent out of the mortar, and seed s + 99 keeps the patches from following the tone
            // noise above.
            if (stain > 0 && edge >= 1.2 && noise::fractal(x, y, N, s + 99) > 1 - stain)
                col = colors::mix(col, p.ramp2[1], 0.65);
            img.at(x, y) = col;
        }
    }
}

void cobble(Image& img, const P& p, uint32_t s) {
    // A stain of 0 switches the blending off in stones().
    stones(img, p, s, 7, p.ramp2 == p.ramp ? 0 : 0.3);
}

void rough(Image& img, const P& p, uint32_t s) {
    ground(img, p.ramp, s, 1.0, 1.6);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const paint::Cells c = paint::cells(x, y, 5, N, s + 11);
            // The draw depends on the nearest cell, so a border between a chosen and an unchosen
            // cell is darkened on one side only.
            if (c.d2 - c.d1 < 0.9 && noise::unit(s, c.id, 4) < 0.6) img.at(x, y) = paint::tone(p.ramp2, 0);
        }
    }
    speckle(img, p.ramp, s + 5, 0.03, 0.03);
}

void cracks(Image& img, const P& p, uint32_t s) {
    ground(img, p.ramp, s, 0.7, 1.0);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const paint::Cells c = paint::cells(x, y, 6, N, s + 7);
            const double edge = c.d2 - c.d1;
            // The narrow test comes first because an edge of 0.4 would pass both: the core gets
            // tone 1.6 and the band from 0.6 to 1.3 beside it the darker 0.3.
            if (edge < 0.6)
                img.at(x, y) = paint::tone(p.ramp2, 1.6);
            else if (edge < 1.3)
                img.at(x, y) = paint::tone(p.ramp2, 0.3);
        }
    }
}

// Rectangular slabs laid along the cell: whole slabs per cell so neighbours line up.
void slabGrid(Image& img, const P& p, uint32_t s, int sw, int sh, bool offset) {
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const int row = y / sh;
            // Odd rows slide by half a slab. With sw 16, x = 10 becomes 18, which is column 2 of
            // slab 1; x = 30 becomes 38, wraps to 6 and falls in slab 0, so the slab cut by the
            // right edge goes on at the left.
            const int shift = offset && (row % 2) ? sw / 2 : 0;
            const int lx = noise::wrap(x + shift, N) % sw;
            const int ly = y % sh;
            // Each slab gets one number for its own tone shift. The factor 8 keeps rows apart as
            // long as a row holds no more than eight slabs.
            const int slab = (noise::wrap(x + shift, N) / sw) + row * 8;
            double t =
                1.0 + (noise::unit(s, slab, 3) - 0.5) * 0.45 + (noise::fractal(x, y, N, s) - 0.5) * 0.35;
            // With sw 16, column 15 is the joint, column 0 the lit edge and column 14 the shaded
            // one. Joints are tested first, so they stay unbroken where they meet a lit edge.
            if (lx == sw - 1 || ly == sh - 1)
                t = -0.2;
            else if (lx == 0 || ly == 0)
                t += 0.7;
            else if (lx == sw - 2 || ly == sh - 2)
                t -= 0.45;
            img.at(x, y) = paint::dithered(p.ramp, t, x, y);
        }
    }
}

// Walks `length` steps of one pixel's length from a start inside the cell. For draws from 0 to 1
// the heading turns at most 0.7 radians a step, so the line bends but doesn't jump.
void crack(Image& img, const std::vector<Rgba>& ramp, uint32_t s, int length) {
    double x = 4 + noise::unit(s, 1) * 24, y = 4 + noise::unit(s, 2) * 24;
    double a = noise::unit(s, 3) * 6.28;
    for (int i = 0; i < length; ++i) {
        paint::setWrapped(img, static_cast<int>(x), static_cast<int>(y), paint::tone(ramp, -0.3));
        a += (noise::unit(s, i, 4) - 0.5) * 1.4;
        x += std::cos(a);
        y += std::sin(a);
    }
}

void slabs(Image& img, const P& p, uint32_t s) {
    // A draw of 0.5 becomes 1.5 and is cut to 1, which selects the 16 by 8 slabs with shifted
    // rows.
    const int layout = static_cast<int>(noise::unit(s, 77) * 3);
    if (layout == 0)
        slabGrid(img, p, s, 16, 16, false);
    else if (layout == 1)
        slabGrid(img, p, s, 16, 8, true);
    else
        slabGrid(img, p, s, 32, 16, true);
    if (noise::unit(s, 78) < 0.4) crack(img, p.ramp, s, 10);
}

void marble(Image& img, const P& p, uint32_t s) {
    slabGrid(img, p, s, 16, 16, false);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // Leaves the joints bare so that veins stay on the slab faces; 16 and 15 must follow
            // the slab size passed to slabGrid().
            if (x % 16 == 15 || y % 16 == 15) continue;
            // Veins are the places where this sine is close to zero, which alone would give
            // straight slanting lines. The noise, scaled by 7 radians, bends them; a larger limit
            // than 0.09 makes them thicker.
            const double v = std::sin((x + y * 0.6) * 0.35 + noise::fractal(x, y, N, s + 5) * 7.0);
            if (std::abs(v) < 0.09) img.at(x, y) = paint::tone(p.ramp2, 0.8);
        }
    }
}

void tomb(Image& img, const P& p, uint32_t s) {
    slabGrid(img, p, s, 32, 32, false);
    // Kinds 2 and 3 match neither branch and leave the slab without an engraving.
    const int kind = static_cast<int>(noise::unit(s, 41) * 4);
    const Rgba cut = paint::tone(p.ramp, -0.2), lit = paint::tone(p.ramp, 1.7);
    if (kind == 0) {  // an engraved cross
        // The light line right of or below each dark one makes the cut look sunk under light from
        // the top left.
        for (int i = 8; i < 25; ++i) img.at(15, i) = cut, img.at(16, i) = lit;
        for (int i = 10; i < 22; ++i) img.at(i, 13) = cut, img.at(i, 14) = lit;
    } else if (kind == 1) {  // an inset border
        // Dark at the top and left, light at the bottom and right, so the area inside looks
        // recessed.
        for (int i = 5; i < 27; ++i)
            img.at(i, 5) = cut, img.at(5, i) = cut, img.at(i, 26) = lit, img.at(26, i) = lit;
    }
    if (noise::unit(s, 42) < 0.5) crack(img, p.ramp, s + 1, 12);
    if (p.ramp2 != p.ramp && noise::unit(s, 43) < 0.5)
        pebble(img, p.ramp2, 6 + noise::unit(s, 44) * 20, 6 + noise::unit(s, 45) * 20, 1.5);
}

void grass(Image& img, const P& p, uint32_t s) {
    ground(img, p.ramp, s, 0.9, 0.9);
    for (int i = 0; i < 40; ++i) {
        const int x = static_cast<int>(noise::unit(s, i, 1) * N);
        const int y = static_cast<int>(noise::unit(s, i, 2) * N);
        // Blades are 2 or 3 pixels tall. They grow towards smaller y, with tone 2.0 at the tip,
        // 1.5 below it and a dark pixel under the root.
        const int h = 2 + static_cast<int>(noise::unit(s, i, 3) * 2);
        for (int k = 0; k < h; ++k)
            paint::setWrapped(img, x, y - k, paint::tone(p.ramp, k == h - 1 ? 2.0 : 1.5));
        paint::setWrapped(img, x, y + 1, paint::tone(p.ramp, 0));
    }
    if (p.ramp2 != p.ramp)
        for (int i = 0; i < 2; ++i) {
            const int x = static_cast<int>(noise::unit(s, i, 9) * N),
                      y = static_cast<int>(noise::unit(s, i, 10) * N);
            // One bright pixel with middle tones to its right and below makes a small flower.
            paint::setWrapped(img, x, y, p.ramp2[2]);
            paint::setWrapped(img, x + 1, y, p.ramp2[1]);
            paint::setWrapped(img, x, y + 1, p.ramp2[1]);
        }
}

void bog(Image& img, const P& p, uint32_t s) {
    ground(img, p.ramp, s, 1.0, 0.8);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const double v = noise::value(x, y, 8, N, s + 31);
            if (v > 0.62) {
                // The bright rim falls where the pixel up and left is still outside the pool. The
                // call must use the same 8, N and seed as the one for v, or the rim would not
                // follow the pool's outline.
                const bool rim = noise::value(x - 1, y - 1, 8, N, s + 31) <= 0.62;
                img.at(x, y) =
                    rim ? paint::tone(p.ramp2, 2) : paint::dithered(p.ramp2, 0.4 + (v - 0.62) * 2, x, y);
            }
        }
    }
    // Runs after the pools, so specks of the ground ramp land on them too.
    speckle(img, p.ramp, s + 4, 0.02, 0.05);
}

void crystal(Image& img, const P& p, uint32_t s) {
    ground(img, p.ramp, s, 0.5, 0.7);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const paint::Cells c = paint::cells(x, y, 9, N, s + 3);
            // Only cells with a draw of 0.2 or less carry a crystal; the distance limit of 4.0
            // below keeps one from filling a large cell.
            if (noise::unit(s, c.id, 6) > 0.2) continue;
            const double edge = c.d2 - c.d1;
            if (c.d1 > 4.0) continue;
            // The edge tone 0.2 stands alone; the two sums apply inside it and give four facets:
            // top left 2.1, top right 1.3, bottom left 1.6, bottom right 0.8.
            double t = edge < 1 ? 0.2 : (x < c.cx ? 1.8 : 1.0) + (y < c.cy ? 0.3 : -0.2);
            img.at(x, y) = paint::tone(p.ramp2, t);
        }
    }
}

void nerves(Image& img, const P& p, uint32_t s) {
    dirt(img, p, s);
    for (int v = 0; v < 2; ++v) {
        double x = noise::unit(s, v, 1) * N, y = noise::unit(s, v, 2) * N, a = noise::unit(s, v, 3) * 6.28;
        for (int i = 0; i < 40; ++i) {
            paint::setWrapped(img, static_cast<int>(x), static_cast<int>(y), paint::tone(p.ramp2, 1.4));
            // A dark pixel down and to the right sets the line off from the dirt.
            paint::setWrapped(img, static_cast<int>(x) + 1, static_cast<int>(y) + 1, paint::tone(p.ramp2, 0));
            // The factor 100 exceeds the 40 steps, so the two nerves use indices 0 to 39 and 100
            // to 139 and never share a turn.
            a += (noise::unit(s, v * 100 + i, 4) - 0.5) * 0.9;
            x += std::cos(a);
            y += std::sin(a);
        }
    }
}

void vines(Image& img, const P& p, uint32_t s) {
    slabGrid(img, p, s, 16, 16, false);
    // An angle of 1.57 is a quarter turn, which points straight down as y grows downwards.
    double x = noise::unit(s, 1) * N, y = 0, a = 1.57;
    for (int i = 0; i < 48; ++i) {
        paint::setWrapped(img, static_cast<int>(x), static_cast<int>(y), paint::tone(p.ramp2, 1));
        // Leaves sit at steps 2, 7, 12 and so on. Step 2 gives side -1 and step 7 gives 1, so they
        // alternate between left and right.
        if (i % 5 == 2) {
            const int side = (i / 5) % 2 ? 1 : -1;
            paint::setWrapped(img, static_cast<int>(x) + side, static_cast<int>(y), paint::tone(p.ramp2, 2));
            paint::setWrapped(img, static_cast<int>(x) + side * 2, static_cast<int>(y) - 1,
                              paint::tone(p.ramp2, 1.5));
        }
        a += (noise::unit(s, i, 6) - 0.5) * 0.8;
        x += std::cos(a);
        // The added 0.3 keeps the vine sinking even when the heading is level. Straight down it
        // moves 1.1 a step, so 48 steps can pass the bottom edge and go on from the top.
        y += std::sin(a) * 0.8 + 0.3;
    }
}

void hive(Image& img, const P& p, uint32_t s) {
    // Hexagons of width 8 in rows of height 7 (32 / 8 = 4 across; the row pattern wraps every 4 rows of 8
    // px).
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const int row = y / 8;
            const double ox = (row % 2) ? 4.0 : 0.0;
            // Finds the middle of the 8 pixel wide cell around x. In an odd row, x = 5 gives
            // floor(9 / 8) * 8 + 4 - 4 = 8.
            const double cx = std::floor((x + ox) / 8.0) * 8.0 + 4.0 - ox;
            const double cy = row * 8.0 + 4.0;
            const double dx = std::abs(x + 0.5 - cx), dy = std::abs(y + 0.5 - cy);
            // The last test cuts the corners: dx 2.5 and dy 2.5 pass the first two, but 2.5 + 1.5
            // = 4.0 exceeds 3.6 and counts as rim.
            const bool rim = dx > 3.0 || dy > 3.0 || dx + dy * 0.6 > 3.6;
            const int id = static_cast<int>(cx + 4) / 8 + row * 5;
            const bool filled = noise::unit(s, id, 2) < 0.15;
            // The negative factor turns the shading round, so an empty cell looks hollow, while a
            // filled one below uses +0.8 and bulges.
            double t = rim ? 1.6 : 0.2 + paint::facing(x - cx, y - cy) * -0.4;
            img.at(x, y) = filled && !rim ? paint::tone(p.ramp2, 1.0 + paint::facing(x - cx, y - cy) * 0.8)
                                          : paint::dithered(p.ramp, t, x, y);
        }
    }
}

void ice(Image& img, const P& p, uint32_t s) {
    ground(img, p.ramp, s, 1.2, 0.6);
    // Pixels with the same x + y share a value, so this draws slanting streaks two pixels wide, 23
    // apart; the draw on the seed shifts them all together.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (noise::wrap(x + y + static_cast<int>(noise::unit(s, 9) * N), 23) < 2)
                img.at(x, y) = paint::tone(p.ramp, 2.2);
    crack(img, p.ramp, s, 14);
}

void lava(Image& img, const P& p, uint32_t s) {
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const paint::Cells c = paint::cells(x, y, 5, N, s);
            // The glow is strongest on the border, tone 2.0, and falls to about 0.9 at 2.2, where
            // the crust in the other ramp begins.
            const double edge = c.d2 - c.d1;
            if (edge < 2.2)
                img.at(x, y) = paint::tone(p.ramp2, 2.0 - edge * 0.5);
            else
                img.at(x, y) = paint::dithered(
                    p.ramp, 0.8 + paint::facing(x - c.cx, y - c.cy) * 0.5 - edge * 0.05, x, y);
        }
    }
}

void mesh(Image& img, const P& p, uint32_t s) {
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            double t = 1.0 + (noise::fractal(x, y, N, s) - 0.5) * 0.3;
            // Each 4 by 4 tile has a 2 by 2 hole at columns and rows 1 and 2, darkest in its top
            // left pixel. Column and row 0 are lit wires, and the rest keeps the base tone.
            const int lx = x % 4, ly = y % 4;
            if (lx >= 1 && lx <= 2 && ly >= 1 && ly <= 2)
                t = (lx == 1 && ly == 1) ? -0.6 : -0.2;
            else if (lx == 0 || ly == 0)
                t += 0.5;
            // The frame replaces the mesh tone. The dark right and bottom sides come last and so
            // win at the corners they share with the light ones.
            if (x == 0 || y == 0) t = 1.8;
            if (x == N - 1 || y == N - 1) t = 0;
            img.at(x, y) = paint::tone(p.ramp, t);
        }
    }
    if (p.ramp2 != p.ramp && noise::unit(s, 5) < 0.4) crack(img, p.ramp2, s, 8);
}

void scales(Image& img, const P& p, uint32_t s) {
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const int row = y / 6;
            const double ox = (row % 2) ? 4 : 0;
            const double cx = std::floor((x + ox) / 8.0) * 8 + 4 - ox;
            // The centre lies on the row's top edge, so just the lower half of each circle shows,
            // like a hanging scale. Pixel (4, 5) is about 5.5 away, over 4.6, and falls in the
            // dark gap.
            const double cy = row * 6.0;
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            double t = d > 4.6 ? 0.0 : 1.0 + paint::facing(dx, dy) * 0.7;
            // Keyed by centre and row, so the pixels of one scale shift together.
            t += (noise::unit(s, static_cast<int>(cx + 8), row) - 0.5) * 0.3;
            img.at(x, y) = paint::dithered(p.ramp, t, x, y);
        }
    }
}

void cloud(Image& img, const P& p, uint32_t s) {
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const double v = noise::value(x, y, 8, N, s) * 0.7 + noise::value(x, y, 16, N, s + 1) * 0.3;
            // The same mix as v, sampled two pixels up and left; weights and seeds must match, as
            // the difference serves as a slope. With v 0.6 and this at 0.5, the tone is 1.2 + 0.16
            // + 0.3 = 1.66.
            const double below =
                noise::value(x - 2, y - 2, 8, N, s) * 0.7 + noise::value(x - 2, y - 2, 16, N, s + 1) * 0.3;
            img.at(x, y) = paint::dithered(p.ramp, 1.2 + (v - 0.5) * 1.6 + (v - below) * 3.0, x, y);
        }
    }
    if (p.ramp2 != p.ramp && noise::unit(s, 3) < 0.5)
        for (int i = 0; i < 3; ++i)
            paint::setWrapped(img, static_cast<int>(noise::unit(s, i, 4) * N),
                              static_cast<int>(noise::unit(s, i, 5) * N), p.ramp2[2]);
}

void plate(Image& img, const P& p, uint32_t s) {
    slabGrid(img, p, s, 16, 16, false);
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 2; ++bx)
            for (int k = 0; k < 4; ++k) {
                // k counts through the four corners of a plate: 0 is (2, 2), 1 is (12, 2), 2 is
                // (2, 12) and 3 is (12, 12). Each rivet is a bright pixel with a dark one down and
                // to the right.
                const int x = bx * 16 + (k % 2 ? 12 : 2), y = by * 16 + (k / 2 ? 12 : 2);
                img.at(x, y) = paint::tone(p.ramp, 2.2);
                img.at(x + 1, y + 1) = paint::tone(p.ramp, -0.3);
            }
    // Slanting stripes three pixels wide on the bottom right plate. The range 18 to 28 stays clear
    // of its joints, and it replaces the rivet pixels it covers.
    if (p.ramp2 != p.ramp && noise::unit(s, 9) < 0.35)
        for (int y = 18; y < 29; ++y)
            for (int x = 18; x < 29; ++x)
                img.at(x, y) = ((x + y) / 3) % 2 ? p.ramp2[1] : paint::tone(p.ramp, 0);
}

void snow(Image& img, const P& p, uint32_t s) {
    ground(img, p.ramp, s, 1.4, 0.9);
    // A dark share of 0.0 adds light specks only.
    speckle(img, p.ramp, s + 6, 0.0, 0.05);
    if (p.ramp2 != p.ramp)
        for (int i = 0; i < 2; ++i) {
            const int x = static_cast<int>(noise::unit(s, i, 1) * N),
                      y = static_cast<int>(noise::unit(s, i, 2) * N);
            // The middle pixel of three sits one higher and lighter, which gives a small tuft; the
            // pixel painted afterwards is its shade.
            for (int k = 0; k < 3; ++k)
                paint::setWrapped(img, x + k, y - (k == 1), paint::tone(p.ramp2, k == 1 ? 2 : 1));
            paint::setWrapped(img, x + 1, y + 1, paint::tone(p.ramp, 0.6));
        }
}

void carpet(Image& img, const P& p, uint32_t s) {
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // Distances from the middle of a 16 pixel tile, so equal sums form diamonds, four to a
            // cell. Pixel (8, 2) has 0 + 6 and lies on the outline.
            const int dx = std::abs(noise::wrap(x, 16) - 8), dy = std::abs(noise::wrap(y, 16) - 8);
            double t = 1.0 + (noise::unit(s, x, y) - 0.5) * 0.35;
            if (dx + dy == 6)
                img.at(x, y) = p.ramp2[(x + y) % 2 ? 1 : 2];
            else if (dx + dy < 2)
                img.at(x, y) = p.ramp2[1];
            else
                img.at(x, y) = paint::tone(p.ramp, t);
        }
    }
}

void lair(Image& img, const P& p, uint32_t s) {
    ground(img, p.ramp, s, 0.8, 1.0);
    speckle(img, p.ramp, s + 2, 0.05, 0.02);
    for (int i = 0; i < 2; ++i) {
        const int x = 4 + static_cast<int>(noise::unit(s, i, 1) * 24),
                  y = 4 + static_cast<int>(noise::unit(s, i, 2) * 24);
        // Picks a lying or a standing bone: five pixels with the lightest tone at both ends, and
        // its shadow below or to the right respectively.
        const bool flat = noise::unit(s, i, 3) < 0.5;
        for (int k = -2; k <= 2; ++k) {
            const int bx = flat ? x + k : x, by = flat ? y : y + k;
            paint::setWrapped(img, bx, by, p.ramp2[k == -2 || k == 2 ? 2 : 1]);
            paint::setWrapped(img, bx + (flat ? 0 : 1), by + (flat ? 1 : 0), p.ramp2[0]);
        }
    }
}

}  // namespace

namespace floorstyles {

// Built on the first call and kept, so the reference stays valid. The painters are local to this
// source, so a new one can be looked up only after it is entered here; the names are the keys
// callers use.
const std::map<std::string, Painter>& all() {
    static const std::map<std::string, Painter> styles{
        {"dirt", dirt},       {"pebble", pebbles}, {"cobble", cobble}, {"rough", rough}, {"cracks", cracks},
        {"slabs", slabs},     {"marble", marble},  {"tomb", tomb},     {"grass", grass}, {"bog", bog},
        {"crystal", crystal}, {"nerves", nerves},  {"vines", vines},   {"hive", hive},   {"ice", ice},
        {"lava", lava},       {"mesh", mesh},      {"scales", scales}, {"cloud", cloud}, {"plate", plate},
        {"snow", snow},       {"carpet", carpet},  {"lair", lair},
    };
    return styles;
}

}  // namespace floorstyles

}  // namespace assettool
