#include "platform/x11/x11_icons.h"

#include <cstdint>
#include <cstdlib>

#include "resources/tarnel_icon_16.xpm"
#include "resources/tarnel_icon_32.xpm"
#include "resources/tarnel_icon_48.xpm"

namespace {

struct Image {
    int size;
    const char* const* xpm;
};
const Image s_images[] = {
    {16, tarnel_icon_16_xpm},
    {32, tarnel_icon_32_xpm},
    {48, tarnel_icon_48_xpm},
};
constexpr int s_imageCount = sizeof(s_images) / sizeof(s_images[0]);

// Made on first use, once the toolkit runs, and kept for the life of the process:
// handles to them may be held anywhere.
const wxIcon& Icon(int index)
{
    static wxIcon* s_icons[s_imageCount] = {};
    if (!s_icons[index])
        s_icons[index] = new wxIcon(s_images[index].xpm);
    return *s_icons[index];
}

// Handle k + 1 stands for image k, so that no handle is null.
HICON Handle(int index) { return reinterpret_cast<HICON>(static_cast<uintptr_t>(index + 1)); }

}  // namespace

HICON X11ProgramIcon(int size)
{
    int nearest = 0;
    for (int index = 1; index < s_imageCount; ++index)
        if (std::abs(s_images[index].size - size) < std::abs(s_images[nearest].size - size))
            nearest = index;
    return Handle(nearest);
}

const wxIcon* X11IconOfHandle(HICON handle)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    if (value < 1 || value > static_cast<uintptr_t>(s_imageCount))
        return nullptr;
    return &Icon(static_cast<int>(value - 1));
}
