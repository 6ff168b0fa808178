/*
 * Eases the layer toward a destination with a damped spring, adds any shake on top and writes the
 * rounded result to the layer. The destination follows from the layer's scale, so the scale is set
 * first. Unrounded position and velocity carry over between updates.
 */
#include "frame/Camera.h"

#include <cmath>

#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/MyUtils.h"
#include "frame/ScreenManager.h"
#include "frame/Settings.h"
#include "platform/engine/Container.h"

Camera::Camera(Game* game, std::shared_ptr<Container> layer) : game(game), layer(std::move(layer)) {}

void Camera::update() {
    const std::string& state = game->director->state;
    if (state == Director::STATE_DUNGEON) setScale(game->settings->zoom ? 1.5625 : 1);
    if (state == Director::STATE_MENU || state == Director::STATE_LOGIN ||
        state == Director::STATE_HUB) {
        setScale(1);
    }
    double w = game->screen->width;
    double h = game->screen->height;
    // Keeps the screen's middle fixed under scaling: width 800 at 1.5625 gives 400 - 625 = -225,
    // and scale 1 gives 0.
    dx = w / 2 - (w / 2) * layer->scaleX;
    dy = h / 2 - (h / 2) * layer->scaleY;
    double k = 0.04;
    vx += ((dx - px) * k - vx) * 0.1;
    vy += ((dy - py) * k - vy) * 0.1;
    px += vx;
    py += vy;
    if (shakeCountdown > 0) {
        if (shakeCountdown % 3 == 0) shake(shakeCountdown, shakeStrength);
        // The countdown halts while the game sleeps, so the shake outlasts the pause.
        if (game->sleep == 0) --shakeCountdown;
        px += shakeX;
        py += shakeY;
    }
    place();
}

void Camera::setFrame() {
    // Refreshes dx and dy for the current scale; snapping before this would use the old
    // destination.
    update();
    vx = vy = 0;
    px = dx;
    py = dy;
    place();
    update();
}

void Camera::frame(int x, int y) {
    (void)x, (void)y;
    setFrame();
}

void Camera::setScale(double scale) {
    layer->scaleX = layer->scaleY = scale;
}

void Camera::updateLayerSize() {
    layerWidth = static_cast<int>(layer->width());
    layerHeight = static_cast<int>(layer->height());
}

void Camera::shake(int frames, double strength) {
    if (!game->settings->screenshake) return;
    shakeCountdown = frames;
    shakeStrength = strength;
    shakeX = game->utils->rnd(0, 1) * strength - strength / 2;
    shakeY = game->utils->rnd(0, 1) * strength - strength / 2;
}

void Camera::place() {
    layer->x = std::round(px);
    layer->y = std::round(py);
}
