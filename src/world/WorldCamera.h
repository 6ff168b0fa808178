#pragma once

// What the world asks of the camera over the world layer: scale, framing, the drawn size of
// a freshly laid floor, shakes, and the size of the view it shows. Camera implements it;
// tests use a stand-in.
class WorldCamera {
public:
    static constexpr double DEFAULT_SHAKE = 10;

    virtual ~WorldCamera() = default;

    virtual void setScale(double scale) = 0;
    // Snaps onto the party (the point given is replaced by the camera's follow point).
    virtual void frame(int x, int y) = 0;
    // Stores the world layer's drawn size; the floor builders call it after laying a floor.
    virtual void updateLayerSize() = 0;
    virtual void shake(int frames, double strength = DEFAULT_SHAKE) = 0;
    // The red background flash of a critical hit.
    virtual void flash(int frames) = 0;
    // The view in logical pixels.
    virtual double viewWidth() const = 0;
    virtual double viewHeight() const = 0;
};
