#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/engine/Bitmap.h"
#include "platform/engine/ColorMatrixFilter.h"
#include "platform/engine/Painter.h"

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
class Stage;

// Draws the stage with an SDL renderer: a window with the best renderer it
// offers, or SDL's software renderer over an off-screen surface (headless;
// same drawing code). Uploads bitmap pages on first use and bakes colour
// matrix filters into cached textures. Owned by the Engine.
class Renderer : public Painter {
public:
    // Throws Engine::Error when no window or renderer can be made.
    static std::unique_ptr<Renderer> createWindow(int width, int height, const std::string& title);
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    ~Renderer() override;

    // Resizes the off-screen surface (windows follow the window).
    void resize(int width, int height);
    int outputWidth() const;
    int outputHeight() const;
    void renderStage(Stage& stage);
    void present();
    // The last drawn picture.
    Bitmap readPixels();

    void drawQuad(const Texture* texture, const Rect& src, const Rect& dst, bool smoothing) override;

    // Draw calls issued in the last frame (for the benchmark).
    int drawCalls() const { return calls; }

private:
    Renderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer);
    struct CacheKey {
        const void* bitmap;
        const void* filter;
        double rx, ry, rw, rh;
        bool operator<(const CacheKey& o) const {
            return std::tie(bitmap, filter, rx, ry, rw, rh) <
                   std::tie(o.bitmap, o.filter, o.rx, o.ry, o.rw, o.rh);
        }
    };
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Bitmap> source;
        ColorMatrixFilter::Values matrix{};
        bool used = false;
    };
    // The GPU texture for the texture's page, or for its region baked
    // through `filter`; null when it cannot be made.
    SDL_Texture* gpuTexture(const Texture& texture, const ColorMatrixFilter* filter, Rect& src);
    void setSampling(SDL_Texture* gpu, bool smoothing);
    void drawGeometry(SDL_Texture* gpu, const Rect& uv, const Rect& dst, SDL_Color color);
    void drawAxisAligned(SDL_Texture* gpu, const Rect& uv, const Rect& dst, SDL_Color color);
    SDL_Texture* upload(const Bitmap& bitmap, int x, int y, int w, int h, const ColorMatrixFilter* filter);
    void dropUnused();

    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::map<CacheKey, CachedTexture> cache;
    int calls = 0;
    int sweepCounter = 0;
};
