/*
 * Drains SDL's event queue and translates each event into a call on the engine or its touch
 * processor. Mouse positions are converted from screen to stage coordinates first, so the touch
 * code works in stage pixels alone. Keys pass through a mapping to the game's own codes, and those
 * without a code are dropped.
 */
#include "platform/input/InputPump.h"

#include <SDL.h>

#include "platform/engine/Engine.h"

namespace {

// Our key code for an SDL key, or 0 for keys the game does not use.
uint32_t keyCodeOf(const SDL_Keysym& key) {
    SDL_Keycode k = key.sym;
    // The scancode is tested too, so the back key is caught even when the layout gives it another
    // key code.
    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK || key.scancode == SDL_SCANCODE_AC_BACK) return KEY_BACK;
    // Letters map to their capitals whatever the shift state: SDLK_c is 2 past SDLK_a and gives
    // 'C', 67.
    if (k >= SDLK_a && k <= SDLK_z) return uint32_t('A' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return uint32_t('0' + (k - SDLK_0));
    // F1 to F12 are consecutive in SDL, so F5 gives 112 + 4 = 116.
    if (k >= SDLK_F1 && k <= SDLK_F12) return uint32_t(112 + (k - SDLK_F1));
    switch (k) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KEY_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KEY_CONTROL;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KEY_ENTER;
        case SDLK_SPACE:
            return KEY_SPACE;
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_LEFT:
            return KEY_LEFT;
        case SDLK_UP:
            return KEY_UP;
        case SDLK_RIGHT:
            return KEY_RIGHT;
        case SDLK_DOWN:
            return KEY_DOWN;
        default:
            return 0;
    }
}

}  // namespace

InputPump::InputPump(Engine& engine) : engine(engine) {}

void InputPump::pump() {
    SDL_Event ev;
    // Loops until the queue is empty, so several events can be handled in one call.
    while (SDL_PollEvent(&ev)) {
        Stage& stage = engine.stage();
        switch (ev.type) {
            case SDL_QUIT:
                engine.quit();
                break;
            case SDL_WINDOWEVENT:
                // SDL sends this for size changes made by the program as well as by the user.
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    engine.resizeScreen(ev.window.data1, ev.window.data2);
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    engine.sendAppEvent(APP_ACTIVATE);
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    engine.sendAppEvent(APP_DEACTIVATE);
                else if (ev.window.event == SDL_WINDOWEVENT_LEAVE && !engine.touches().isDown()) {
                    engine.touches().move(-1, -1);  // off the stage: the hovered object gets its "out"
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Other buttons are dropped here, so they can neither start nor end the touch.
                if (ev.button.button != SDL_BUTTON_LEFT) break;
                Point p = stage.screenToStage(ev.button.x, ev.button.y);
                if (ev.type == SDL_MOUSEBUTTONDOWN)
                    engine.touches().down(p.x, p.y);
                else
                    engine.touches().up(p.x, p.y);
                break;
            }
            case SDL_MOUSEMOTION: {
                Point p = stage.screenToStage(ev.motion.x, ev.motion.y);
                // The touch processor decides between drag and hover from its own pressed state,
                // not from the button mask in the event.
                engine.touches().move(p.x, p.y);
                break;
            }
            case SDL_MOUSEWHEEL: {
                double delta = ev.wheel.y * 3.0;
                // SDL reports a flipped wheel with the opposite sign, so it is turned back: y = 1
                // gives 3 normally and -3 when flipped.
                engine.sendWheel(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -delta : delta);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Code 0 makes the condition false, so unmapped keys never reach the engine;
                // auto-repeats do, marked by the last argument.
                if (uint32_t code = keyCodeOf(ev.key.keysym))
                    engine.sendKey(code, ev.type == SDL_KEYDOWN, ev.key.repeat != 0);
                break;
            default:
                break;
        }
    }
}
