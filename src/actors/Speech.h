#pragma once

#include <functional>
#include <memory>
#include <string>

struct WorldContext;
class Actor;
class TileEntity;
class Container;
class TextField;
class Image;
class TouchEvent;

// A speech bubble with a small and a big line ("small line*BIG LINE") over an actor or a
// map cell. Bubbles on cells (the hub's doors) bob, react to hovering and pass taps on to
// the cell. Made with `make`, which puts it into the world's tooltipList and the `tooltip`
// layer; told to go, it fades out and leaves both 30 frames later. Holds its target weakly.
class Speech : public std::enable_shared_from_this<Speech> {
public:
    static constexpr int REMOVE_FRAMES = 30;
    static constexpr const char* FONT_BIG = "16bfZX";
    static constexpr const char* FONT_BIG_GRAY = "16bfZX_gray";
    static constexpr const char* FONT_SMALL = "04b03_8";

    WorldContext& world;
    std::shared_ptr<Container> holder;
    std::shared_ptr<TextField> fieldBig;
    std::shared_ptr<TextField> fieldSmall;
    std::shared_ptr<Image> bg;
    std::weak_ptr<Actor> actorTarget;
    std::weak_ptr<TileEntity> cellTarget;
    // The bubble's text in the speech convention ("line*TITLE").
    std::string text;
    int tick = 0;
    double dx = 0;
    double dy = 0;
    double dropOffset = -20;
    bool dueRemove = false;
    bool hovered = false;
    double spring = 0;
    // Replaces the usual passing-on of taps when set (a keeper's line opens its panel).
    std::function<void(TouchEvent&)> onTouch;

    // A bubble over an actor.
    static std::shared_ptr<Speech> make(WorldContext& world, const std::string& text,
                                        const std::shared_ptr<Actor>& target, bool mirrored = false,
                                        bool centered = false);
    // A bubble over a cell; the cell links to it.
    static std::shared_ptr<Speech> make(WorldContext& world, const std::string& text,
                                        const std::shared_ptr<TileEntity>& target, bool mirrored = false,
                                        bool centered = false);

    // An unplaced bubble in no list yet; `make` builds the real ones.
    explicit Speech(WorldContext& world);
    virtual ~Speech() = default;
    // Marks the bubble to fade out; it leaves tooltipList on the 31st frame after.
    void remove();
    // Out of tooltipList and the layer at once.
    void doRemove();
    void touch(TouchEvent* event);
    virtual void update();

private:
    bool onCell() const;
    void build(const std::string& text, bool mirrored, bool centered);
    void show();
};
