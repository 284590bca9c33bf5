#pragma once
// An SDL virtual joystick: attached on construction, driven by the test, seen by the
// program's Joystick class exactly as a real pad is.

#include <cstdint>
#include <string>

class VirtualJoystick {
public:
    struct Spec {
        std::string name = "Twin Axis Pad";
        uint16_t vendor = 0x1234;
        uint16_t product = 0x5678;  // 0 makes a pad that the mapper passes over
        int axes = 2;               // SDL numbers axes densely: 3 gives Z, 6 everything
        int buttons = 16;
        int hats = 1;
    };

    VirtualJoystick();
    explicit VirtualJoystick(const Spec& spec);
    ~VirtualJoystick();  // detaches when still attached
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    // Raw position on the program's scale 0..65535 (SDL's value + 32768).
    void SetAxis(int axis, int position);
    void SetButton(int button, bool down);
    // Bit k sets button k, for every button the pad has.
    void SetButtons(uint32_t mask);
    // -1 centred, else the direction 0 up, then clockwise in steps of 45 degrees.
    void SetHat(int direction);

    // Unplugs the pad.
    void Detach();
    bool Attached() const;

private:
    int m_instanceId = -1;  // SDL_JoystickID, -1 once detached
    void* m_handle = nullptr;  // the SDL_Joystick opened to drive the virtual device
    int m_buttons = 0;
};
