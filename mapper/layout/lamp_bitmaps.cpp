#include "mapper/layout/lamp_bitmaps.h"

#include "mapper/layout/lamp_images.h"

namespace {

// Decoded anew on every call: the images are tiny and the lamps change rarely.
template <size_t N>
wxBitmap FromSet(const char* const* const (&images)[N], unsigned int index)
{
    if (index >= N)
        return wxNullBitmap;
    return wxBitmap(images[index]);
}

}  // namespace

wxBitmap HatLampBitmaps(unsigned int index)
{
    return FromSet(s_hatLamps, index);
}

wxBitmap ButtonLampOnBitmaps(unsigned int index)
{
    return FromSet(s_buttonLampsOn, index);
}

wxBitmap ButtonLampOffBitmaps(unsigned int index)
{
    return FromSet(s_buttonLampsOff, index);
}
