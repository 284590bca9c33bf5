// The hat and the buttons: presses and releases of their mappings, and their lamps.

#include "mapper/mapper_dialog.h"

#include <cstdint>
#include <wx/statbmp.h>

#include "mapper/layout/lamp_bitmaps.h"
#include "platform/joystick.h"

namespace {

// The blink phase of the lamp of the hat's current direction: the dot for three polls,
// the arrow for three.
int s_hatBlinkCounter = 0;

constexpr int s_targetImage = 9;
constexpr int s_dotImage = 0;

}  // namespace

int MapperDialog::HatDirection(int position)
{
    // Read unsigned, so that the centred 65535 and the unreadable -1 both lie above.
    const uint32_t angle = static_cast<uint32_t>(position);
    return angle <= 35999 ? static_cast<int>(angle / 4500) : -1;
}

void MapperDialog::HatStep()
{
    const int direction = HatDirection(m_joystick->GetPOVCTSPosition());

    if (direction >= 0) {
        if (s_hatBlinkCounter == 0)
            m_hatLamps[direction]->SetBitmap(HatLampBitmaps(s_dotImage));
        else if (s_hatBlinkCounter == 3)
            m_hatLamps[direction]->SetBitmap(HatLampBitmaps(direction + 1));
        if (++s_hatBlinkCounter > 5)
            s_hatBlinkCounter = 0;
    }

    const int previous = m_hatHistory[0];
    if (direction != previous && previous >= 0) {
        m_hatLamps[previous]->SetBitmap(HatLampBitmaps(previous + 1));
        s_hatBlinkCounter = 0;
    }

    for (int i = 5; i > 0; --i)
        m_hatHistory[i] = m_hatHistory[i - 1];
    m_hatHistory[0] = direction;

    UpdateHat();
}

void MapperDialog::UpdateHat()
{
    const int direction = m_hatHistory[0];

    // At most one direction is held: leaving it, to the centre or straight to another
    // direction, lifts what it pressed.
    const auto releaseActive = [this] {
        if (m_activeHat < 0)
            return;
        QueueInput(m_heldHat.type, m_heldHat.code, 0);
        m_heldHat = Mapping{MAPPING_NONE, 0};
        m_activeHat = -1;
    };

    if (direction < 0) {
        releaseActive();
        return;
    }
    // A direction counts once two polls in a row read it, so a flicker presses nothing.
    if (m_hatHistory[1] != direction || direction == m_activeHat)
        return;

    releaseActive();
    const Mapping& mapping = m_hatMap[direction];
    if (mapping.type != MAPPING_NONE) {
        QueueInput(mapping.type, mapping.code, 1);
        m_heldHat = mapping;
        m_activeHat = direction;
    }
    m_hatLamps[direction]->SetBitmap(HatLampBitmaps(s_targetImage));
}

void MapperDialog::ButtonStep()
{
    const int mask = m_joystick->GetButtonState();
    if (mask == m_lastButtons)
        return;
    const int changed = mask ^ m_lastButtons;
    for (int button = 0; button < 16; ++button)
        if (changed & (1 << button))
            UpdateButton(button, mask & (1 << button));
    m_lastButtons = mask;
}

void MapperDialog::UpdateButton(int button, int pressed)
{
    m_buttonLamps[button]->SetBitmap(pressed ? ButtonLampOnBitmaps(button)
                                             : ButtonLampOffBitmaps(button));

    Mapping& held = m_heldButtons[button];
    if (pressed) {
        const Mapping& mapping = m_buttonMap[button];
        if (mapping.type != MAPPING_NONE)
            QueueInput(mapping.type, mapping.code, 1);
        held = mapping;
    } else {
        // The release lifts what the press put down, not what the mapping is now.
        if (held.type != MAPPING_NONE)
            QueueInput(held.type, held.code, 0);
        held = Mapping{MAPPING_NONE, 0};
    }
}

void MapperDialog::ReleaseHeldInput()
{
    m_inputCount = 0;
    if (m_activeHat >= 0)
        QueueInput(m_heldHat.type, m_heldHat.code, 0);
    for (const Mapping& held : m_heldButtons)
        if (held.type != MAPPING_NONE)
            QueueInput(held.type, held.code, 0);
    if (m_inputCount > 0)
        FlushInput();

    // Everything now reads as released and centred, so the lamps say so too, and the next
    // joystick's first poll compares against that.
    for (int button = 0; button < 16; ++button) {
        if (m_lastButtons & (1 << button))
            m_buttonLamps[button]->SetBitmap(ButtonLampOffBitmaps(button));
        m_heldButtons[button] = Mapping{MAPPING_NONE, 0};
    }
    if (m_hatHistory[0] >= 0)
        m_hatLamps[m_hatHistory[0]]->SetBitmap(HatLampBitmaps(m_hatHistory[0] + 1));
    for (int& direction : m_hatHistory)
        direction = -1;
    m_activeHat = -1;
    m_heldHat = Mapping{MAPPING_NONE, 0};
    m_lastButtons = 0;
    s_hatBlinkCounter = 0;
}
