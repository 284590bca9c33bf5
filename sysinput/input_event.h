#pragma once
// One synthesised input event, as the poll cycle queues it and injection consumes it.

#include <cstdint>

enum {
    INPUT_EVENT_KEY = 1,            // a = scan code, b = 1 down, 0 up
    INPUT_EVENT_MOUSE_BUTTON = 2,   // a = mouse button code, b = 1 down, 0 up
    INPUT_EVENT_MOVE_RELATIVE = 3,  // a = dx, b = dy in pixels
    INPUT_EVENT_MOVE_ABSOLUTE = 4,  // a = x, b = y on 0..65535 across the screen; -1 keeps
};

enum {
    MOUSE_BUTTON_LEFT = 0,
    MOUSE_BUTTON_MIDDLE = 1,
    MOUSE_BUTTON_RIGHT = 2,
};

struct InputEvent {
    int32_t type;
    int32_t a;
    int32_t b;
};
