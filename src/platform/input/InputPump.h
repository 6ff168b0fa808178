#pragma once

class Engine;

// Reads the pending SDL events and hands them to the engine: the left
// mouse button is the single touch, motion without a button hovers, the
// wheel scrolls, Escape is the back key, window size and focus changes
// resize and (de)activate, closing the window exits. Owned by the Engine.
class InputPump {
public:
    explicit InputPump(Engine& engine);

    void pump();

private:
    Engine& engine;
};
