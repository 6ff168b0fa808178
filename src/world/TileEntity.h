#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TileEntityManager;
class SpriteEntity;
class Actor;
class Room;
class Speech;
class Image;
class Container;
class TouchEvent;

// One cell of the grid: its kind, walkability, fog and the figures standing on it; it
// answers neighbourhood queries and is the tap entry of the map. Owned by the grid of
// TileEntityManager from addTile until remove; nobody else keeps a cell across a frame.
// The figure list belongs to the grid slot, so a cell that replaces another at the same
// position (a door opened, stairs laid) takes over the figures standing there.
class TileEntity {
public:
    using Figures = std::vector<std::shared_ptr<SpriteEntity>>;

    TileEntityManager* manager;
    std::string type;
    std::string texture;
    std::shared_ptr<Image> image;
    int posX;
    int posY;
    bool walkable;
    bool hidden = false;
    Figures& sprites;
    Room* room = nullptr;
    bool locked = false;
    std::weak_ptr<Speech> linkedSpeech;
    std::shared_ptr<Container> shadows;
    bool dontPool = false;
    // The door action of a hub door, run after the God Hand's tap; set by the hub.
    std::function<void(TileEntity&)> doorAction;

    TileEntity(TileEntityManager* manager, std::string kind, int x, int y, std::string texture);
    TileEntity(const TileEntity&) = delete;
    TileEntity& operator=(const TileEntity&) = delete;

    // Whether a bubble was ever attached; the link outlives the bubble, so a door gets one
    // bubble per hub.
    bool hasLinkedSpeech() const;
    // The tap on the cell; without an event it acts as a touch-down.
    void touch(TouchEvent* event = nullptr);
    // The figure steps onto this cell: facing, position, lists and every figure's slot.
    void addSprite(const std::shared_ptr<SpriteEntity>& figure);
    void removeSprite(const SpriteEntity& figure);
    // True when a living actor other than `self` whose behaviour's side differs from `side`
    // stands here; figures without a behaviour do not count.
    bool contains(const std::string& side, const Actor* self = nullptr) const;
    // Existing cells of the square around this one, column offset outer, row offset inner.
    std::vector<TileEntity*> findNeighbours(int radius = 1) const;
    // As findNeighbours, keeping offsets whose column plus row distance is below radius.
    std::vector<TileEntity*> findNeighboursDiamond(int radius = 1) const;
    // A wall's face, ice edge and ceiling shadows from its neighbours; nothing for other cells.
    void setShadow();
    // Gives the picture back to the pool and empties the grid slot.
    void remove();

private:
    std::vector<TileEntity*> neighbours(int radius, bool diamond) const;
};
