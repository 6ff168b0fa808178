/*
 * Turns the stage's drawQuad calls into SDL draws, on a window or on an off-screen surface.
 * renderStage clears the target, sets the base matrix and lets the stage draw itself. drawQuad
 * reads the current state, fetches the cached SDL texture when there is a picture, and sends the
 * quad out as a copy or as two triangles. Cached textures belong to the SDL renderer, so they are
 * dropped before it is destroyed. The cache is swept at the end of renderStage, once the frame's
 * entries are marked as used.
 */
#include "platform/engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/ColorMatrixFilter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Texture.h"

namespace {

// Modes without a case of their own are drawn with ordinary alpha blending.
SDL_BlendMode sdlBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

// Frames between two cache sweeps. A sweep clears the used marks and the next one drops what is
// still unmarked, so an idle texture lives 600 to 1199 frames after its last draw.
constexpr int SWEEP_FRAMES = 600;

}  // namespace

Renderer::Renderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer)
    : window(window), surface(surface), sdl(renderer) {}

std::unique_ptr<Renderer> Renderer::createWindow(int width, int height, const std::string& title) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE);
    if (!window) throw Engine::Error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        // Copied before the clean-up, since further SDL calls may replace the error text.
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window);
        throw Engine::Error("cannot create a renderer: " + why);
    }
    return std::unique_ptr<Renderer>(new Renderer(window, nullptr, renderer));
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw Engine::Error(std::string("cannot create an off-screen surface: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        std::string why = SDL_GetError();
        SDL_FreeSurface(surface);
        throw Engine::Error("cannot create the software renderer: " + why);
    }
    return std::unique_ptr<Renderer>(new Renderer(nullptr, surface, renderer));
}

Renderer::~Renderer() {
    // The order matters: destroying the renderer also frees its textures, so they go first, and
    // the software renderer draws into the surface, so the surface outlives it.
    for (auto& [key, entry] : cache) SDL_DestroyTexture(entry.texture);
    SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
}

void Renderer::resize(int width, int height) {
    // An unchanged size returns early, which keeps the renderer and all cached textures.
    if (!surface || (width == surface->w && height == surface->h)) return;
    // These textures cannot be used with the new renderer. With the cache empty, each page is
    // uploaded again when it is next drawn.
    for (auto& [key, entry] : cache) SDL_DestroyTexture(entry.texture);
    cache.clear();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw Engine::Error(std::string("cannot resize the off-screen surface: ") + SDL_GetError());
    sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) throw Engine::Error(std::string("cannot create the software renderer: ") + SDL_GetError());
}

int Renderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    return w;
}

int Renderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    return h;
}

void Renderer::renderStage(Stage& stage) {
    calls = 0;
    SDL_RenderSetClipRect(sdl, nullptr);
    // Black covers the whole target first, so the strips outside the viewport stay black; the
    // background colour then fills just the viewport.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    const Rect& vp = stage.viewport;
    SDL_Rect clip{int(vp.x), int(vp.y), int(vp.width), int(vp.height)};
    SDL_RenderSetClipRect(sdl, &clip);
    uint32_t bg = stage.backgroundColor;
    SDL_SetRenderDrawColor(sdl, Uint8(bg >> 16), Uint8(bg >> 8), Uint8(bg), 255);
    SDL_RenderFillRect(sdl, &clip);
    Matrix base;
    // Maps stage pixels to the viewport. With a viewport of 1125 x 2358 at (0, 44) and a stage of
    // 375 x 786 the scale is 3, so stage point (10, 20) lands at (30, 104). The scale also absorbs
    // fractions lost in the logical size: 641 over 320 is a little above 2. A stage side of zero
    // gets scale 1 instead of a division by zero.
    base.a = stage.stageWidth > 0 ? vp.width / stage.stageWidth : 1;
    base.d = stage.stageHeight > 0 ? vp.height / stage.stageHeight : 1;
    base.tx = vp.x;
    base.ty = vp.y;
    resetState(base);
    if (stage.visible) stage.render(*this);
    dropUnused();
}

void Renderer::present() {
    SDL_RenderPresent(sdl);
}

Bitmap Renderer::readPixels() {
    Bitmap bitmap(outputWidth(), outputHeight());
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.data(), bitmap.width() * 4);
    return bitmap;
}

void Renderer::drawQuad(const Texture* texture, const Rect& src, const Rect& dst, bool smoothing) {
    const State& s = state();
    // A fully transparent quad is not counted, uploads nothing and does not mark its texture as
    // used, so a picture that stays invisible ages out of the cache.
    if (s.alpha <= 0) return;
    uint32_t rgb = s.color;
    SDL_Texture* gpu = nullptr;
    Rect uv = src;
    if (texture) {
        // uv goes in relative to the texture's region and comes back relative to the SDL texture
        // that is returned.
        gpu = gpuTexture(*texture, s.filter, uv);
        if (!gpu) return;
    } else if (s.filter) {
        // A solid quad has no texture to bake the filter into, so its colour is filtered instead.
        // The filter takes alpha in the low byte: 0x336699 goes in as 0x336699FF, and the shift
        // drops the alpha that comes back.
        rgb = s.filter->apply((rgb << 8) | 0xFF) >> 8;
    }
    // Alpha is rounded, not cut off: 0.5 gives 127.5 and so 128.
    SDL_Color c{Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb),
                Uint8(std::lround(std::clamp(s.alpha, 0.0, 1.0) * 255))};
    SDL_BlendMode blend = sdlBlend(s.blendMode);
    if (gpu) {
        SDL_SetTextureBlendMode(gpu, blend);
        setSampling(gpu, smoothing);
    } else {
        SDL_SetRenderDrawBlendMode(sdl, blend);
    }
    ++calls;
    // Without rotation or skew (b and c are zero) two corners describe the whole quad. Windows
    // take the geometry path for every quad.
    if (surface && s.matrix.b == 0 && s.matrix.c == 0)
        drawAxisAligned(gpu, uv, dst, c);
    else
        drawGeometry(gpu, uv, dst, c);
}

// A texture's sampling is read when the queued draws run, not when they are queued, so the
// draws queued with the old sampling are run before it changes.
void Renderer::setSampling(SDL_Texture* gpu, bool smoothing) {
    SDL_ScaleMode wanted = smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode current = SDL_ScaleModeNearest;
    // Returning here avoids the flush, so quads drawn in a row with the same sampling can stay in
    // one batch. If the query fails, the mode is set anyway.
    if (SDL_GetTextureScaleMode(gpu, &current) == 0 && current == wanted) return;
    SDL_RenderFlush(sdl);
    SDL_SetTextureScaleMode(gpu, wanted);
}

void Renderer::drawGeometry(SDL_Texture* gpu, const Rect& uv, const Rect& dst, SDL_Color c) {
    // SDL wants texture coordinates from 0 to 1, so texel positions are divided by the texture's
    // size: x 64 in a 256 wide page gives 0.25. The 1 keeps the division valid for solid quads.
    float tw = 1, th = 1;
    if (gpu) {
        int w = 0, h = 0;
        SDL_QueryTexture(gpu, nullptr, nullptr, &w, &h);
        tw = float(w);
        th = float(h);
    }
    const Matrix& m = state().matrix;
    // Corners run top left, top right, bottom right, bottom left; the index table and the texture
    // coordinates below rely on this order.
    const double xs[4] = {dst.x, dst.right(), dst.right(), dst.x};
    const double ys[4] = {dst.y, dst.y, dst.bottom(), dst.bottom()};
    const double us[4] = {uv.x, uv.right(), uv.right(), uv.x};
    const double vs[4] = {uv.y, uv.y, uv.bottom(), uv.bottom()};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Point p = m.apply(xs[i], ys[i]);
        v[i].position = {float(p.x), float(p.y)};
        v[i].color = c;
        v[i].tex_coord = {float(us[i] / tw), float(vs[i] / th)};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static const int INDICES[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl, gpu, v, 4, INDICES, 6);
}

// The software renderer turns axis-aligned geometry into copies but loses
// the blend mode on the way, so those quads are copied here directly.
void Renderer::drawAxisAligned(SDL_Texture* gpu, const Rect& uv, const Rect& dst, SDL_Color c) {
    const Matrix& m = state().matrix;
    // A negative scale swaps the edges: with a = -2, tx = 100 and dst from 0 to 10, x0 is 100 and
    // x1 is 80. The output is then 20 wide from x 80, and the swapped order is what tells the code
    // below to flip the picture.
    double x0 = m.a * dst.x + m.tx, x1 = m.a * dst.right() + m.tx;
    double y0 = m.d * dst.y + m.ty, y1 = m.d * dst.bottom() + m.ty;
    SDL_FRect out{float(std::min(x0, x1)), float(std::min(y0, y1)), float(std::abs(x1 - x0)),
                  float(std::abs(y1 - y0))};
    if (!gpu) {
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(sdl, &out);
        return;
    }
    SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(gpu, c.a);
    SDL_Rect in{int(uv.x), int(uv.y), int(uv.width), int(uv.height)};
    int flip = (x1 < x0 ? SDL_FLIP_HORIZONTAL : 0) | (y1 < y0 ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(sdl, gpu, &in, &out, 0, nullptr, SDL_RendererFlip(flip));
    // The texture is shared by other quads of its page, so it is left without a tint.
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);
}

SDL_Texture* Renderer::gpuTexture(const Texture& texture, const ColorMatrixFilter* filter, Rect& src) {
    const std::shared_ptr<const Bitmap>& page = texture.page();
    if (!page || page->isEmpty()) return nullptr;
    const Rect& region = texture.region();
    // Without a filter the key holds just the page, so all pictures of an atlas share one upload.
    // With a filter each region is baked into a texture of its own. That texture starts at the
    // region's corner, so src stays as it is; otherwise src moves into page coordinates, for
    // example (0, 0) to (64, 32) for a region at (64, 32).
    CacheKey key{page.get(), filter, 0, 0, 0, 0};
    if (filter)
        key = {page.get(), filter, region.x, region.y, region.width, region.height};
    else
        src = {src.x + region.x, src.y + region.y, src.width, src.height};
    CachedTexture& entry = cache[key];
    // The key holds bare addresses, which a new bitmap or filter may reuse after the old one is
    // gone. Comparing the page through the weak pointer and the filter by its values catches this,
    // and also a filter whose matrix was changed in place.
    bool stale =
        entry.texture && (entry.source.lock() != page || (filter && entry.matrix != filter->matrix()));
    if (stale) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    // A failed upload leaves the entry's texture null, so the next draw tries again.
    if (!entry.texture) {
        if (filter)
            entry.texture =
                upload(*page, int(region.x), int(region.y), int(region.width), int(region.height), filter);
        else
            entry.texture = upload(*page, 0, 0, page->width(), page->height(), nullptr);
        entry.source = page;
        if (filter) entry.matrix = filter->matrix();
    }
    entry.used = true;
    return entry.texture;
}

SDL_Texture* Renderer::upload(const Bitmap& bitmap, int x, int y, int w, int h,
                              const ColorMatrixFilter* filter) {
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) return nullptr;
    // Full rows from the top left corner can go up straight from the bitmap's memory, at four
    // bytes per pixel.
    if (!filter && x == 0 && y == 0 && w == bitmap.width()) {
        SDL_UpdateTexture(tex, nullptr, bitmap.data(), bitmap.width() * 4);
        return tex;
    }
    // Filtering runs per pixel on the CPU, but once per cache entry and not once per draw.
    Bitmap part(w, h);
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            uint32_t p = bitmap.pixel(x + xx, y + yy);
            part.setPixel(xx, yy, filter ? filter->apply(p) : p);
        }
    }
    SDL_UpdateTexture(tex, nullptr, part.data(), w * 4);
    return tex;
}

void Renderer::dropUnused() {
    if (++sweepCounter < SWEEP_FRAMES) return;
    sweepCounter = 0;
    for (auto it = cache.begin(); it != cache.end();) {
        // An entry whose page has been freed goes even if it was drawn since the last sweep, as
        // that page cannot be drawn again.
        if (!it->second.used || it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}
