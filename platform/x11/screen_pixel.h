#pragma once
// Absolute moves come on the normalised scale 0..65535 across the screen, and the pixel of
// a coordinate kept from the pointer is filled in as pixel * 65536 / size, rounded down.
// Mapping back with rounding up undoes that fill exactly, so a kept coordinate stays on its
// pixel whatever the screen size; rounding down there too would lose up to a pixel on every
// move wherever the size does not divide 65536. 0 is the first pixel and 65535 the last.

#include <algorithm>
#include <cstdint>

// The pixel of a normalised coordinate on a screen of size pixels (at most 65536); values
// beyond the scale stop at the screen's edge, and a screen of no pixels gives 0.
inline int ScreenPixel(int64_t normalised, int size)
{
    if (size <= 0)
        return 0;
    const int64_t value = std::clamp<int64_t>(normalised, 0, 65535);
    return static_cast<int>(std::min<int64_t>((value * size + 65535) / 65536, size - 1));
}
