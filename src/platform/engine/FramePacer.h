#pragma once

// Turns passed wall time into whole 60 Hz frames: however often the
// display refreshes, frames are due at 60 a second, never faster; after a
// long stall at most a quarter second is caught up. Owned by the Engine.
class FramePacer {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60;
    static constexpr double MAX_CATCH_UP_SECONDS = 0.25;

    // Adds passed seconds; returns how many frames are now due.
    int advance(double seconds);
    // Seconds until the next frame is due.
    double untilNext() const { return FRAME_SECONDS - pending; }

private:
    double pending = 0;
};
