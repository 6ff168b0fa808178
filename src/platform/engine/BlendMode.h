#pragma once

// How a display object's pixels are combined with what is already drawn.
// Auto takes the parent's mode (Normal at the stage).
enum class BlendMode {
    Auto,
    Normal,
    Add,
    Multiply,
    None,
};
