#include "platform/engine/FramePacer.h"

#include <algorithm>

int FramePacer::advance(double seconds) {
    pending = std::min(pending + std::max(0.0, seconds), MAX_CATCH_UP_SECONDS);
    // A tiny tolerance keeps float drift from skipping a frame at exactly 60 Hz.
    int due = 0;
    while (pending >= FRAME_SECONDS - 1e-9) {
        pending -= FRAME_SECONDS;
        ++due;
    }
    pending = std::max(0.0, pending);
    return due;
}
