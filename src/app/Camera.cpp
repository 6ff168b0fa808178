/*
 * Turns the game's state into the world layer's position and scale. An update picks a point to
 * follow, converts it to a destination (dx, dy), lets the state adjust or replace that, eases the
 * position (px, py) towards it, adds the shake, clamps the result in the hub and writes it to the
 * layer. The order matters: the title drift overwrites the party's destination, and the clamp has
 * the last word over spring and shake. Positions are layer offsets, so a smaller px shows more of
 * the map's right side.
 */
#include "app/Camera.h"

#include <algorithm>
#include <cmath>

#include "actors/AI.h"
#include "actors/Hero.h"
#include "app/Bg.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Rect.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

namespace {
constexpr int CELL = 32;
constexpr int BOSS_VIEW_FRAMES = 90;
constexpr double BAG_HEIGHT = 235;
// A hero slowed below about 0.68 cells a second would stop or repel the spring.
constexpr double SPRING_MIN = 0.01;

Camera::Point pictureOf(const SpriteEntity& figure) {
    return {figure.x, figure.y};
}
}  // namespace

Camera::Camera(Game* game, std::shared_ptr<Container> layer) : game(game), layer(std::move(layer)) {}

void Camera::Box::widen(double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
}

int Camera::partyBox(Box& box) const {
    const Player& player = *game->director->player;
    // The number of leading heroes that count grows with resetLevel: 2 at level 0, 4 at level 1. A
    // negative level is treated as 0.
    std::size_t counted = 2 * (static_cast<std::size_t>(std::max(player.resetLevel, 0)) + 1);
    int count = 0;
    for (std::size_t i = 0; i < player.heroes.size() && i < counted; ++i) {
        const Hero& hero = *player.heroes[i];
        if (hero.life <= 0 || hero.dead || !hero.active) continue;
        box.widen(hero.posX * CELL + CELL / 2, hero.posY * CELL + CELL / 2);
        ++count;
    }
    return count;
}

std::shared_ptr<Actor> Camera::attackTargetOf(const Hero& hero) {
    if (!hero.ai) return nullptr;
    std::shared_ptr<Actor> target = hero.ai->target();
    return target && !target->dead ? target : nullptr;
}

Actor* Camera::bossInView() const {
    Director& director = *game->director;
    if (!director.levelManager->levelInfo->bossFloor) return nullptr;
    // The boss holds the view only while the floor's tick is below 90, and is taken to be the
    // first entry of the enemies list.
    if (director.levelManager->tick >= BOSS_VIEW_FRAMES) return nullptr;
    auto& enemies = director.spriteManager->enemies;
    return enemies.empty() ? nullptr : enemies.front().get();
}

// Later rules override earlier ones: party box, then the fastest hero's fight, then that hero
// alone when the box is too wide or tall, then the last dead hero when nobody counted, and finally
// the boss.
std::optional<Camera::Point> Camera::followPoint() const {
    Director& director = *game->director;
    Box box;
    int count = partyBox(box);
    Hero* fastest = director.player->roster().fastestHero();
    if (fastest) {
        if (std::shared_ptr<Actor> target = attackTargetOf(*fastest)) {
            box = Box();
            box.widen(std::trunc(target->x), std::trunc(target->y));
            box.widen(std::trunc(fastest->x), std::trunc(fastest->y));
        }
    }
    // An empty box (nobody counted, no fight) has no centre: the camera stays where it aims.
    std::optional<Point> point;
    // Dividing by the scale makes the offset 20 screen pixels at any zoom, which puts the box's
    // centre 20 pixels above the middle of the view.
    if (!box.empty())
        point = Point{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2 + 20 / layer->scaleY};
    double w = game->screen->width;
    double h = game->screen->height;
    // An untouched box gives a negative extent (0 - 9999), so it cannot trigger this rule.
    if (fastest && (box.maxX - box.minX > w - 130 || box.maxY - box.minY > h - 350))
        point = pictureOf(*fastest);
    if (count == 0) {
        if (auto last = director.levelManager->levelInfo->lastDeadHero.lock()) point = pictureOf(*last);
    }
    if (Actor* boss = bossInView()) point = pictureOf(*boss);
    return point;
}

void Camera::setDestination(std::optional<Point> follow) {
    if (!follow) return;
    Point point = *follow;
    double w = game->screen->width;
    double h = game->screen->height;
    // Solves offset + point * scale = screen centre. At scale 1 on an 800-wide screen, a point at
    // x = 1000 gives dx = -600.
    dx = w / 2 - point.x * layer->scaleX;
    dy = h / 2 - point.y * layer->scaleY;
    // With the bag open, the point is centred in the part of the screen above the bag's 235
    // pixels.
    if (game->director->player->inventory().opened) dy = (h - BAG_HEIGHT) / 2 - point.y * layer->scaleY;
}

void Camera::applyState() {
    Director& director = *game->director;
    const std::string& state = director.state;
    if (state == Director::STATE_DUNGEON) {
        setScale(game->settings->zoom ? ZOOM_SCALE : 1);
    } else if (state == Director::STATE_MENU || state == Director::STATE_LOGIN) {
        setScale(1);
        double t = director.ui->titleAndPause->tick;
        // Replaces the followed destination with a slow drift around world point (450, 450), 60
        // pixels either way across and 100 up and down, the vertical swing at half the speed.
        dx = game->screen->width / 2 - 450 + std::sin(t * 0.01) * 60;
        dy = game->screen->height / 2 - 450 + std::sin(t * 0.005) * 100;
    } else if (state == Director::STATE_HUB) {
        setScale(1);
        dy += 2;
    }
}

// The pull grows with the fastest hero's speed, so that the camera keeps up: a moveSpeed of 2
// gives ln(4) / 30, about 0.046. Velocity moves only a tenth of the way to the wanted velocity per
// update, which softens starts and turns.
void Camera::spring() {
    double k = 0.04;
    if (Hero* fastest = game->director->player->roster().fastestHero())
        k = std::max(std::log(2 * fastest->moveSpeed) / 30, SPRING_MIN);
    dvx = (dx - px) * k;
    vx += (dvx - vx) * 0.1;
    px += vx;
    dvy = (dy - py) * k;
    vy += (dvy - vy) * 0.1;
    py += vy;
}

void Camera::runShake() {
    if (shakeCountdown <= 0) return;
    // Draws a new offset on every third count and passes the current countdown back in, so the
    // shake's length is unchanged. While the game sleeps the countdown holds and the shake goes
    // on.
    if (shakeCountdown % 3 == 0) shake(shakeCountdown, shakeStrength);
    if (game->sleep == 0) --shakeCountdown;
    px += shakeX;
    py += shakeY;
}

void Camera::clampToHub() {
    if (game->director->state != Director::STATE_HUB) return;
    // The sizes are the layer's own; the clamp scales them as the layer is drawn now, so a
    // hub laid while the dungeon's zoom still held is framed as one laid at scale 1.
    double sx = std::abs(layer->scaleX), sy = std::abs(layer->scaleY);
    // A layer 1000 wide on an 800-wide screen keeps px between -200 and 0. The outer min wins when
    // the layer is narrower than the screen, which pins its left edge at 0.
    px = std::min(std::max(px, -layerWidth * sx + game->screen->width), 0.0);
    // Held below the map's first drawn row, so that no empty band shows above the map.
    py = std::min(std::max(py, -layerHeight * sy + game->screen->height), -layerTop * sy);
}

void Camera::update() {
    setDestination(followPoint());
    applyState();
    spring();
    runShake();
    clampToHub();
    place();
}

void Camera::setFrame() {
    update();
    // Drops the spring's momentum, which would otherwise carry the view past the point it snaps
    // to. The second update then applies the hub clamp to the snapped position.
    vx = vy = dvx = dvy = 0;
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
    // Measured from the layer's own origin, so that cells left empty at the map's top-left
    // still count as part of the map the hub clamp keeps on screen.
    Rect local = layer->getBounds(layer.get());
    // Bounds from x = 64 to 900 give a width of 900, and bounds from -32 to 900 give 932.
    double width = std::max(local.right(), 0.0) - std::min(local.x, 0.0);
    double height = std::max(local.bottom(), 0.0) - std::min(local.y, 0.0);
    layerWidth = static_cast<int>(width);
    layerHeight = static_cast<int>(height);
    layerTop = static_cast<int>(std::max(local.y, 0.0));
}

void Camera::shake(int frames, double strength) {
    if (!game->settings->screenshake) return;
    shakeCountdown = frames;
    shakeStrength = strength;
    shakeX = game->random->rnd(0, 1) * strength - strength / 2;
    shakeY = game->random->rnd(0, 1) * strength - strength / 2;
}

void Camera::place() {
    // Only the layer gets whole pixels; px and py keep their fractions, so that slow easing steps
    // add up instead of being rounded away.
    layer->x = std::round(px);
    layer->y = std::round(py);
}

double Camera::viewWidth() const {
    return game->screen->width;
}

double Camera::viewHeight() const {
    return game->screen->height;
}

void Camera::flash(int frames) {
    if (game && game->bg) game->bg->flash(frames);
}
