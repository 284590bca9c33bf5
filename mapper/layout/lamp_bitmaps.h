#pragma once
// The lamp images: a new bitmap from the built-in XPM data on every call, wxNullBitmap
// for an index outside the set.

#include <wx/bitmap.h>

// 0 the centre dot, 1..8 the dot and the arrow of hat direction index - 1, 9 the target.
wxBitmap HatLampBitmaps(unsigned int index);
// Joystick button index (0..15) pressed / released, showing the number index + 1.
wxBitmap ButtonLampOnBitmaps(unsigned int index);
wxBitmap ButtonLampOffBitmaps(unsigned int index);
