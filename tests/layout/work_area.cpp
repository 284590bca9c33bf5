/*
 * Measures the screen's work area against a dialog and returns gtest assertion results whose
 * failure message gives both sizes and why the check matters. UncutSize turns the sizer's minimum
 * client size into a whole-window size, which the size overload of WorkAreaHolds compares. The
 * rect overload also checks where the dialog stands.
 */
#include "tests/layout/work_area.h"

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/window.h>

namespace {

const char* const s_need = "; these checks need it whole on screen";

// The dialogs open at a place of their own on the primary screen.
wxRect WorkArea()
{
    return wxDisplay().GetClientArea();
}

}  // namespace

wxSize UncutSize(wxWindow* window, wxSizer* sizer)
{
    return window->ClientToWindowSize(sizer->GetMinSize());
}

testing::AssertionResult WorkAreaHolds(const wxSize& dialog)
{
    const wxRect area = WorkArea();
    if (area.width >= dialog.x && area.height >= dialog.y)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the screen (" << area.width << " x " << area.height
                                       << ") is smaller than the dialog (" << dialog.x << " x "
                                       << dialog.y << ")" << s_need;
}

testing::AssertionResult WorkAreaHolds(const wxRect& dialog)
{
    const wxRect area = WorkArea();
    // Contains needs the whole rectangle inside the area, so a dialog that runs past any edge
    // fails, even if the area is big enough for its size.
    if (area.Contains(dialog))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the screen (" << area.width << " x " << area.height << " at " << area.x << ", "
           << area.y << ") does not hold the dialog (" << dialog.width << " x " << dialog.height
           << " at " << dialog.x << ", " << dialog.y << ")" << s_need;
}
