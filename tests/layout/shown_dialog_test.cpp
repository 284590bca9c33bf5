// The main dialog's layout shown on the X server: the window the user gets and what it
// shows.

#include <memory>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "mapper/ids.h"
#include "mapper/layout/lamp_bitmaps.h"
#include "mapper/layout/mapper_dialog_layout.h"
#include "tests/layout/screen.h"
#include "tests/layout/work_area.h"

namespace {

const char* const s_title = "Vendrel";

wxColour ColourAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Whether the picture of the dialog (its top-left at the client origin) shows the lamp's
// bitmap on every pixel that the bitmap draws, as closely as the screen shows colours.
bool ShowsLamp(const XScreen& screen, const wxImage& picture, int id)
{
    const wxStaticBitmap* lamp = dynamic_cast<wxStaticBitmap*>(wxWindow::FindWindowById(id));
    const wxImage bitmap = lamp->GetBitmap().ConvertToImage();
    const wxPoint at = lamp->GetPosition();
    if (!wxRect(picture.GetSize()).Contains(wxRect(at, bitmap.GetSize())))
        return false;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            if (!bitmap.IsTransparent(x, y) &&
                !screen.Alike(ColourAt(bitmap, x, y), ColourAt(picture, at.x + x, at.y + y)))
                return false;
        }
    }
    return true;
}

bool ShowsEveryLamp(const XScreen& screen, const wxImage& picture)
{
    for (int k = 0; k < 16; ++k)
        if (!ShowsLamp(screen, picture, ID_BUTTON_LAMP + 2 * k))
            return false;
    for (int k = 0; k < 8; ++k)
        if (!ShowsLamp(screen, picture, ID_HAT_LAMP + 2 * k))
            return false;
    return true;
}

TEST(ShownMainDialog, IsFittedOnTheServerAndShowsItsLampsAndText)
{
    XScreen screen;
    std::unique_ptr<wxDialog> dialog(new wxDialog(nullptr, wxID_ANY, s_title, wxPoint(50, 50),
                                                  wxSize(450, 300),
                                                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX));
    wxSizer* sizer = MapperDialogLayout(dialog.get(), true, true);
    ASSERT_TRUE(WorkAreaHolds(wxRect(dialog->GetPosition(), UncutSize(dialog.get(), sizer))));
    const Window window = ShowAndWait(screen, dialog.get(), s_title, [&](const wxImage& picture) {
        return ShowsEveryLamp(screen, picture);
    });
    ASSERT_NE(None, window) << "the lamps never showed";

    const wxRect onScreen = screen.Geometry(window);
    EXPECT_EQ(sizer->ComputeFittingWindowSize(dialog.get()), onScreen.GetSize());
    EXPECT_EQ(dialog->GetSize(), onScreen.GetSize());
    EXPECT_EQ(dialog->ClientToScreen(wxPoint(0, 0)), onScreen.GetTopLeft());

    const wxImage image = screen.Grab(onScreen);
    // The about panel's first line lies in its rightmost band.
    const wxRect panel = wxWindow::FindWindowById(ID_ABOUT_PANEL)->GetRect();
    int rightmostInk = -1;
    for (int y = panel.y; y <= panel.GetBottom(); ++y)
        for (int x = panel.x; x <= panel.GetRight(); ++x)
            if (IsDark(image, x, y))
                rightmostInk = std::max(rightmostInk, x);
    EXPECT_GT(rightmostInk, panel.GetRight() - panel.width / 4);
}

}  // namespace
