/*
 * Attaches an SDL virtual joystick as a Spec describes and opens it to drive its inputs. It keeps
 * the instance id, because that id, unlike a device index, stays fixed. The setters convert the
 * test's values to SDL's. Detach does nothing once the pad is detached, and the destructor calls
 * it.
 */
#include "tests/support/virtual_joystick.h"

#include <SDL.h>
#include <algorithm>
#include <stdexcept>

#include "platform/joystick.h"

namespace {

SDL_Joystick* Handle(void* handle) { return static_cast<SDL_Joystick*>(handle); }

Uint8 SdlHat(int direction)
{
    static const Uint8 s_hats[8] = {SDL_HAT_UP,   SDL_HAT_RIGHTUP,  SDL_HAT_RIGHT, SDL_HAT_RIGHTDOWN,
                                    SDL_HAT_DOWN, SDL_HAT_LEFTDOWN, SDL_HAT_LEFT,  SDL_HAT_LEFTUP};
    // Directions 0..7 run clockwise from up; any other value, -1 included, gives centred.
    return direction >= 0 && direction < 8 ? s_hats[direction] : SDL_HAT_CENTERED;
}

}  // namespace

VirtualJoystick::VirtualJoystick() : VirtualJoystick(Spec()) {}

VirtualJoystick::VirtualJoystick(const Spec& spec) : m_buttons(spec.buttons)
{
    // Starts SDL the way the program does.
    Joystick::GetNumberJoysticks();

    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.naxes = static_cast<Uint16>(spec.axes);
    desc.nbuttons = static_cast<Uint16>(spec.buttons);
    desc.nhats = static_cast<Uint16>(spec.hats);
    desc.vendor_id = spec.vendor;
    desc.product_id = spec.product;
    desc.name = spec.name.c_str();
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    // A negative index means the attach failed; throwing leaves no half-made pad behind.
    if (index < 0)
        throw std::runtime_error(std::string("SDL_JoystickAttachVirtualEx: ") + SDL_GetError());
    m_handle = SDL_JoystickOpen(index);
    if (!m_handle) {
        // The attached device is removed before throwing, since a destructor does not run for a
        // throwing constructor.
        SDL_JoystickDetachVirtual(index);
        throw std::runtime_error(std::string("SDL_JoystickOpen: ") + SDL_GetError());
    }
    // SDL starts a virtual pad at rest: axes at 0 (the centre), buttons up, hats centred.
    m_instanceId = SDL_JoystickInstanceID(Handle(m_handle));
}

VirtualJoystick::~VirtualJoystick() { Detach(); }

void VirtualJoystick::SetAxis(int axis, int position)
{
    // Positions are clamped to 0..65535 and then shifted: 0 gives -32768, 32768 gives 0, and 65535
    // gives 32767.
    const int value = std::clamp(position, 0, 65535) - 32768;
    SDL_JoystickSetVirtualAxis(Handle(m_handle), axis, static_cast<Sint16>(value));
}

void VirtualJoystick::SetButton(int button, bool down)
{
    SDL_JoystickSetVirtualButton(Handle(m_handle), button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualJoystick::SetButtons(uint32_t mask)
{
    // Stops at the pad's button count or at bit 31, whichever comes first; higher mask bits are
    // ignored.
    for (int button = 0; button < m_buttons && button < 32; ++button)
        SetButton(button, (mask >> button) & 1u);
}

void VirtualJoystick::SetHat(int direction)
{
    SDL_JoystickSetVirtualHat(Handle(m_handle), 0, SdlHat(direction));
}

void VirtualJoystick::Detach()
{
    if (m_instanceId < 0)
        return;
    // SDL detaches by device index, which moves as other pads come and go.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        // The device is matched by its instance id, because its current index is not known.
        if (SDL_JoystickGetDeviceInstanceID(index) == m_instanceId) {
            SDL_JoystickDetachVirtual(index);
            break;
        }
    }
    SDL_JoystickClose(Handle(m_handle));
    m_handle = nullptr;
    m_instanceId = -1;
}

bool VirtualJoystick::Attached() const { return m_instanceId >= 0; }
