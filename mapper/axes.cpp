// The two pointer axes: reading the chosen joystick axes into the gauges, and turning
// them into relative or absolute pointer motion.
//
// The engine computes in 32-bit integers. Speed, dead zone and ranges can come from a
// mapping file with any value, so every product and sum that can overflow wraps as 32-bit
// two's complement arithmetic does instead of being left undefined.

#include "mapper/mapper_dialog.h"

#include <algorithm>
#include <cstdint>
#include <wx/choice.h>

#include "mapper/layout/mapper_dialog_layout.h"
#include "platform/joystick.h"

namespace {

int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t Subtract(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t Multiply(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
int32_t Negate(int32_t a) { return Subtract(0, a); }

// The top of the absolute scale: 0..65535 spans the screen.
constexpr uint32_t s_absoluteTop = 65535;

struct AxisGetters {
    int (Joystick::*minimum)() const;
    int (Joystick::*maximum)() const;
    int (*position)(const Joystick& joystick);
};

// By axis number: 0 X, 1 Y, 2 Z, 3 U, 4 V, 5 rudder.
const AxisGetters s_axisGetters[6] = {
    {&Joystick::GetXMin, &Joystick::GetXMax, [](const Joystick& j) { return j.GetPosition().x; }},
    {&Joystick::GetYMin, &Joystick::GetYMax, [](const Joystick& j) { return j.GetPosition().y; }},
    {&Joystick::GetZMin, &Joystick::GetZMax, [](const Joystick& j) { return j.GetZPosition(); }},
    {&Joystick::GetUMin, &Joystick::GetUMax, [](const Joystick& j) { return j.GetUPosition(); }},
    {&Joystick::GetVMin, &Joystick::GetVMax, [](const Joystick& j) { return j.GetVPosition(); }},
    {&Joystick::GetRudderMin, &Joystick::GetRudderMax,
     [](const Joystick& j) { return j.GetRudderPosition(); }},
};

}  // namespace

void MapperDialog::ReadAxis(int axis, int* minimum, int* maximum, int* position)
{
    if (!m_joystick || axis == -1) {
        for (int* value : {minimum, maximum, position})
            if (value)
                *value = 0;
        return;
    }
    if (axis < 0 || axis > 5)
        return;
    const AxisGetters& getters = s_axisGetters[axis];
    if (minimum)
        *minimum = (m_joystick->*getters.minimum)();
    if (maximum)
        *maximum = (m_joystick->*getters.maximum)();
    if (position)
        *position = getters.position(*m_joystick);
}

void MapperDialog::AxisStep(int coordinate)
{
    wxChoice* choice = coordinate == 0 ? m_choiceX : m_choiceY;
    if (!choice)
        return;
    AxisGauge* gauge = coordinate == 0 ? m_gaugeX : m_gaugeY;
    AxisState& axis = m_axis[coordinate];

    const int selection = choice->GetSelection();
    const int number = selection != wxNOT_FOUND
        ? static_cast<int>(reinterpret_cast<intptr_t>(choice->GetClientData(selection)))
        : -1;

    // The range asks the device for its capabilities, so it is read only when the axis
    // changes.
    if (number != m_shownAxis[coordinate]) {
        m_shownAxis[coordinate] = number;
        ReadAxis(number, &axis.minimum, &axis.maximum, &axis.position);
        axis.centre = Add(axis.maximum, axis.minimum) / 2;
        if (gauge)
            // The gauge refuses a negative range.
            gauge->SetRange(std::max(Add(axis.maximum, axis.minimum), int32_t{0}));
    } else {
        ReadAxis(number, nullptr, nullptr, &axis.position);
    }
    if (gauge) {
        // The gauge refuses a value outside its range; it only shows the axis.
        const int value = std::clamp(Add(axis.minimum, axis.position), int32_t{0},
                                     static_cast<int32_t>(gauge->GetRange()));
        // GTK lays the whole dialog out again on every SetValue, 50 times a second at rest.
        if (gauge->GetValue() != value)
            gauge->SetValue(value);
    }
}

int32_t MapperDialog::RelativeMotion(int coordinate) const
{
    const AxisState& axis = m_axis[coordinate];
    const int32_t band = Multiply(axis.centre, axis.deadzone) / 200;
    const int32_t low = Subtract(axis.centre, band);
    const int32_t high = Add(axis.centre, band);
    int32_t excess;
    if (axis.position < low)
        excess = Subtract(axis.position, low);
    else if (axis.position > high)
        excess = Subtract(axis.position, high);
    else
        return 0;
    // Hundredths of a pixel.
    const int32_t motion = Multiply(excess, axis.speed) / 400;
    return m_invert[coordinate] ? Negate(motion) : motion;
}

int32_t MapperDialog::RelativePixels(int coordinate)
{
    AxisState& axis = m_axis[coordinate];
    if (m_control[coordinate])
        axis.accumulator = Add(axis.accumulator, RelativeMotion(coordinate));
    // The fraction of a pixel stays for the next poll, so slow motion adds up.
    const int32_t pixels = axis.accumulator / 100;
    axis.accumulator %= 100;
    return pixels;
}

int32_t MapperDialog::AbsoluteTarget(int coordinate)
{
    AxisState& axis = m_axis[coordinate];
    // Without a range there is no position to go to: the pointer keeps this coordinate,
    // and the next real sample starts afresh.
    if (axis.maximum == 0) {
        axis.accumulator = 0;
        return -1;
    }
    const uint32_t raw = static_cast<uint32_t>(Add(axis.minimum, axis.position));
    // Full deflection gives 65536, one past the screen's edge: it is held at the edge.
    uint32_t scaled = std::min(raw * 65536u / static_cast<uint32_t>(axis.maximum), s_absoluteTop);
    if (m_invert[coordinate])
        scaled = s_absoluteTop - scaled;
    const int32_t sample = static_cast<int32_t>(scaled);
    // The mean of this poll and the previous one smooths the pointer's path.
    const int32_t target = Add(sample, axis.accumulator) / 2;
    axis.accumulator = sample;
    return target;
}

void MapperDialog::PointerStep()
{
    if (!m_control[0] && !m_control[1])
        return;

    if (m_absolute[0] && m_absolute[1]) {
        int32_t target[2];
        for (int i = 0; i < 2; ++i) {
            if (m_control[i]) {
                target[i] = AbsoluteTarget(i);
            } else {
                target[i] = -1;
                m_axis[i].accumulator = 0;
            }
        }
        QueueInput(INPUT_EVENT_MOVE_ABSOLUTE, target[0], target[1]);
    } else if (m_absolute[0]) {
        if (m_control[0])
            QueueInput(INPUT_EVENT_MOVE_ABSOLUTE, AbsoluteTarget(0), -1);
        if (m_control[1])
            QueueInput(INPUT_EVENT_MOVE_RELATIVE, 0, RelativePixels(1));
    } else if (m_absolute[1]) {
        if (m_control[1])
            QueueInput(INPUT_EVENT_MOVE_ABSOLUTE, -1, AbsoluteTarget(1));
        if (m_control[0])
            QueueInput(INPUT_EVENT_MOVE_RELATIVE, RelativePixels(0), 0);
    } else {
        const int32_t x = RelativePixels(0);
        const int32_t y = RelativePixels(1);
        QueueInput(INPUT_EVENT_MOVE_RELATIVE, x, y);
    }
}
