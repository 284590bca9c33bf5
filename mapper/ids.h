#pragma once
// Control identifiers of the main dialog and the key-capture dialog. Every looked-up id
// is unique over both dialogs; ID_LABEL and ID_SEPARATOR are shared and never looked up.

enum {
    ID_MOUSEX_CONTROL = 10000,
    ID_MOUSEX_AXIS = 10001,
    ID_MOUSEX_GAUGE = 10002,
    ID_LABEL = 10003,
    ID_MOUSEX_DEADZONE = 10004,
    ID_MOUSEX_SPEED = 10005,
    ID_MOUSEX_INVERT = 10006,
    ID_MOUSEX_ABSOLUTE = 10007,
    ID_MOUSEY_CONTROL = 10008,
    ID_MOUSEY_AXIS = 10009,
    ID_MOUSEY_GAUGE = 10010,
    ID_MOUSEY_DEADZONE = 10011,
    ID_MOUSEY_SPEED = 10012,
    ID_MOUSEY_INVERT = 10013,
    ID_MOUSEY_ABSOLUTE = 10014,
    ID_BUTTON_LAMP = 10015,  // + 2k for joystick button k
    ID_BUTTON_MAP = 10016,   // + 2k: one above its lamp
    ID_ABOUT_PANEL = 10047,
    ID_HAT_LAMP = 10048,     // + 2k for hat direction k
    ID_HAT_MAP = 10049,      // + 2k: one above its lamp
    ID_SWITCH_JOYSTICK = 10064,
    ID_SAVE_CONFIG = 10065,
    ID_LOAD_CONFIG = 10066,
    ID_HIDE = 10067,
    ID_CLOSE = 10068,
    ID_SEPARATOR = 10069,
    ID_CAPTURE_COUNTDOWN = 10070,
    ID_CAPTURE_LEFT = 10071,
    ID_CAPTURE_MIDDLE = 10072,
    ID_CAPTURE_RIGHT = 10073,
    ID_CAPTURE_CANCEL = 10074,
    ID_CAPTURE_TIMER = 1337,
};
