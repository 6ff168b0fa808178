#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Geometry.h"

class SpriteEntityManager;
class TileEntity;
class Container;
class Image;
class TouchEvent;
class WorldHand;
struct WorldContext;

// The base of every figure on the grid: the cell it stands on, its slot inside that cell,
// its display container with the mirrored body that takes the taps, and the God Hand's hit
// on it. Figures are held by shared_ptr: the map (the figure lists of SpriteEntityManager
// and the cells' figure lists) owns them, the party's heroes are also owned by Player;
// everyone else keeps a weak_ptr past the call it got the figure in. A figure remembers its
// cell by position only and reaches the rest of the world through its manager's context.
class SpriteEntity : public std::enable_shared_from_this<SpriteEntity> {
public:
    SpriteEntityManager* manager;
    std::string texture;
    std::shared_ptr<Container> image;
    std::shared_ptr<Container> bodyImage;
    std::shared_ptr<Image> textureImage;
    int posX = 0;
    int posY = 0;
    int dx = 0;
    int dy = 0;
    double x = 0;
    double y = 0;
    std::uint32_t color = 0xFFFFFF;
    int tick = 0;

    // Builds the pictures and the slot; the figure joins the map with `joinMap`, which
    // SpriteEntityManager::make runs right after construction.
    SpriteEntity(SpriteEntityManager* manager, std::string texture, int posX, int posY);
    virtual ~SpriteEntity();
    SpriteEntity(const SpriteEntity&) = delete;
    SpriteEntity& operator=(const SpriteEntity&) = delete;

    // The world the figure lives in (its manager's).
    WorldContext& world() const;

    // Registers the figure in `sprites`, puts its container in the sprite layer and
    // attaches the tap handler. Kinds extend it to join their own list.
    virtual void joinMap();

    // The cell the figure stands on, looked up by position; null when it stands on none.
    TileEntity* currentTile() const;
    bool onCell() const { return standing; }
    // True while the figure is registered in the figure list `sprites`.
    bool onMap() const { return registered; }

    // Takes the figure off the map (list, display, cell); its kind lists are the kinds'.
    virtual void remove();
    // Places the figure on the cell at (x, y) without any check; nothing without a cell.
    virtual void addTo(int x, int y);
    // One step onto (x, y), clamped into the grid; true when the figure stepped.
    virtual bool moveTo(int x, int y, bool force = false);
    virtual void updateGraphics() {}
    virtual void update() {}

    // The tap on the figure's body.
    void touch(TouchEvent* event);
    // The God Hand's hit; true when it acted on the figure (see underHand).
    bool touched();

    // What each kind of figure does in the common situations; the entry points above and
    // the managers ask these instead of asking for the kind.
    // A figure that steps onto a cell whatever the crowd there (heroes).
    virtual bool ignoresCrowd() const { return false; }
    // A living figure with a behaviour whose hunted side differs from `side`: it counts as
    // standing against `side` on its cell.
    virtual bool standsAgainst(const std::string& side) const {
        (void)side;
        return false;
    }
    // The tap on the figure while the God Hand holds a capture box: true when the figure
    // was captured (or the box used on it) and the tap ends there.
    virtual bool capturedBy(WorldHand& hand) {
        (void)hand;
        return false;
    }
    // The God Hand's blow or blessing on this figure; true when it acted.
    virtual bool underHand() { return false; }
    // A pet or a summoned creature: it dies when the party's summons are dismissed.
    virtual bool summoned() const { return false; }
    // Chebyshev distance in cells.
    int getDistTo(const SpriteEntity& other) const;
    void faceTarget(const SpriteEntity& other);
    void updateTiledPosition();

    // The slot point of the figure at `place` (-1 when not listed) among `count` figures on
    // the cell whose top-left pixel is (left, top), cells being w x h pixels.
    static Geometry::Coord slotPoint(int count, int place, int left, int top, int w, int h);

private:
    friend class TileEntity;
    friend class TileEntityManager;
    friend class SpriteEntityManager;

    void leaveCell();
    void snapToSlot();
    bool standing = false;
    bool registered = false;
    // The grid slot whose figure list holds this figure while `standing`; kept apart from
    // posX/posY so that a position written directly never strands the figure in a list.
    int slotX = 0;
    int slotY = 0;
};
