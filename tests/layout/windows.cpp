/*
 * Counts the windows that carry an id over every top-level window and all its descendants, and
 * compares two images pixel by pixel. CountIn counts the window it is given and then recurses into
 * each child. SameImage compares colours only where a pixel is opaque, so two transparent pixels
 * match whatever colour they hold.
 */
#include "tests/layout/windows.h"

#include <wx/toplevel.h>

namespace {

int CountIn(const wxWindow* window, int id)
{
    int count = window->GetId() == id ? 1 : 0;
    for (const wxWindow* child : window->GetChildren())
        count += CountIn(child, id);
    return count;
}

}  // namespace

int CountWindowsWithId(int id)
{
    int count = 0;
    for (const wxWindow* top : wxTopLevelWindows)
        count += CountIn(top, id);
    return count;
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            const bool clear = a.IsTransparent(x, y);
            if (clear != b.IsTransparent(x, y))
                return false;
            if (!clear && (a.GetRed(x, y) != b.GetRed(x, y) ||
                           a.GetGreen(x, y) != b.GetGreen(x, y) ||
                           a.GetBlue(x, y) != b.GetBlue(x, y)))
                return false;
        }
    }
    return true;
}
