// The key-capture layout built on a plain dialog.

#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "mapper/ids.h"
#include "mapper/layout/key_capture_layout.h"
#include "mapper/layout/mapper_dialog_layout.h"
#include "tests/layout/sizer_tree.h"
#include "tests/layout/windows.h"

namespace {

const wxSize s_createdSize(400, 400);
const char* const s_prompt =
    "Press the keyboard key you want to map to,\n"
    "click one of the 'Left', 'Middle' or 'Right' buttons\n"
    "to map to that mouse button, or click 'Cancel'\n"
    "to remove this mapping entirely.";

std::unique_ptr<wxDialog> NewDialog()
{
    return std::make_unique<wxDialog>(nullptr, wxID_ANY, "Key capture", wxDefaultPosition,
                                      s_createdSize);
}

TEST(KeyCaptureLayout, MakesPromptSeparatorsCountdownAndFourButtons)
{
    std::unique_ptr<wxDialog> dialog = NewDialog();
    KeyCaptureDialogLayout(dialog.get(), true, true);
    const struct {
        const wxClassInfo* kind;
        int id;
        std::string label;
    } expected[] = {
        {wxCLASSINFO(wxStaticText), ID_LABEL, s_prompt},
        {wxCLASSINFO(wxStaticLine), ID_SEPARATOR, ""},
        {wxCLASSINFO(wxStaticText), ID_CAPTURE_COUNTDOWN,
         "This box will auto-cancel in 10.0 seconds"},
        {wxCLASSINFO(wxStaticLine), ID_SEPARATOR, ""},
        {wxCLASSINFO(wxButton), ID_CAPTURE_LEFT, "Left"},
        {wxCLASSINFO(wxButton), ID_CAPTURE_MIDDLE, "Middle"},
        {wxCLASSINFO(wxButton), ID_CAPTURE_RIGHT, "Right"},
        {wxCLASSINFO(wxButton), ID_CAPTURE_CANCEL, "Cancel"},
    };
    const wxWindowList& children = dialog->GetChildren();
    // ASSERT rather than EXPECT: if the counts differ the test stops here, so the loop below never
    // indexes past the end of the table.
    ASSERT_EQ(WXSIZEOF(expected), children.size());
    // i walks the table in step with the child list, which must therefore list the windows in the
    // order the layout creates them.
    size_t i = 0;
    for (wxWindow* child : children) {
        SCOPED_TRACE("window " + std::to_string(i + 1));
        // Class information is compared by pointer, so a subclass with its own class information
        // would fail even though it derives from the expected class.
        EXPECT_EQ(expected[i].kind, child->GetClassInfo()) << child->GetClassInfo()->GetClassName();
        EXPECT_EQ(expected[i].id, child->GetId());
        // An empty label in the table means the label is not checked, which is how the two
        // separators are let through.
        if (!expected[i].label.empty()) {
            EXPECT_EQ(expected[i].label, std::string(child->GetLabel().utf8_str()));
        }
        ++i;
    }
    // The layout must not make any of the four buttons the dialog's default item.
    EXPECT_EQ(nullptr, dialog->GetDefaultItem());
}

TEST(KeyCaptureLayout, EveryItemIsCentredWithAFivePixelBorder)
{
    std::unique_ptr<wxDialog> dialog = NewDialog();
    wxSizer* top = KeyCaptureDialogLayout(dialog.get(), true, true);
    // All nine rows, the horizontal button sizer included, share these flags and a 5-pixel border.
    const int flags = wxALIGN_CENTER | wxALL;
    const std::vector<SizerRow> expected = {
        {0, Window(ID_LABEL, s_prompt), 0, flags, 5},
        {0, Window(ID_SEPARATOR), 0, flags, 5},
        {0, Window(ID_CAPTURE_COUNTDOWN, "This box will auto-cancel in 10.0 seconds"), 0, flags, 5},
        {0, Window(ID_SEPARATOR), 0, flags, 5},
        {0, BoxSizer(wxHORIZONTAL), 0, flags, 5},
        {1, Window(ID_CAPTURE_LEFT), 0, flags, 5},
        {1, Window(ID_CAPTURE_MIDDLE), 0, flags, 5},
        {1, Window(ID_CAPTURE_RIGHT), 0, flags, 5},
        {1, Window(ID_CAPTURE_CANCEL), 0, flags, 5},
    };
    // The top sizer must be a vertical box sizer; the rows below are then checked against its
    // items.
    EXPECT_EQ(BoxSizer(wxVERTICAL), DescribeSizer(top));
    ExpectSizerRows(expected, top);
}

TEST(KeyCaptureLayout, PromptIsBoldAndTheTextsCentred)
{
    std::unique_ptr<wxDialog> dialog = NewDialog();
    KeyCaptureDialogLayout(dialog.get(), true, true);
    // The prompt is the first child, as the order checked in the first test shows.
    wxWindow* prompt = dialog->GetChildren().GetFirst()->GetData();
    const wxFont font = prompt->GetFont();
    EXPECT_EQ(10, font.GetPointSize());
    EXPECT_EQ(wxFONTFAMILY_SWISS, font.GetFamily());
    EXPECT_EQ(wxFONTSTYLE_NORMAL, font.GetStyle());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, font.GetWeight());
    EXPECT_FALSE(font.GetUnderlined());
    EXPECT_TRUE(prompt->HasFlag(wxALIGN_CENTRE_HORIZONTAL));
    // FindWindowById searches every window, so this relies on the countdown id being unique, which
    // the last test checks with the main dialog open too.
    wxWindow* countdown = wxWindow::FindWindowById(ID_CAPTURE_COUNTDOWN);
    EXPECT_TRUE(countdown->HasFlag(wxALIGN_CENTRE_HORIZONTAL));
    // The countdown must not share the prompt's bold font.
    EXPECT_NE(font, countdown->GetFont());
}

TEST(KeyCaptureLayout, LaysTheRowsOutTopToBottomAndCentred)
{
    std::unique_ptr<wxDialog> dialog = NewDialog();
    KeyCaptureDialogLayout(dialog.get(), true, true);
    const wxWindowList& children = dialog->GetChildren();
    // Integer division: a client width of 301 gives a middle of 150, so centres are compared with
    // a one-pixel tolerance.
    const int middle = dialog->GetClientSize().GetWidth() / 2;
    // Starting at -1 lets the first row begin at y = 0.
    int previousBottom = -1;
    // Children 0 to 4 are the prompt, a separator, the countdown, a separator and the Left button.
    for (size_t i = 0; i < 5; ++i) {
        // The fifth row is the button row, seen through its first button.
        const wxRect rect = children.Item(i)->GetData()->GetRect();
        // Each row must start strictly below the bottom of the row above, so rows never overlap.
        EXPECT_GT(rect.y, previousBottom) << "row " << i;
        // Only the first four rows are checked for centring, since the Left button alone sits left
        // of the middle.
        if (i < 4) {
            EXPECT_LE(std::abs(rect.x + rect.width / 2 - middle), 1) << "row " << i;
        }
        previousBottom = rect.GetBottom();
    }
    // i takes the values 1 and 3, the two separators, and each must be 300 pixels wide.
    for (size_t i = 1; i < 4; i += 2)
        EXPECT_EQ(300, children.Item(i)->GetData()->GetSize().GetWidth()) << "separator " << i;
    // The buttons stand side by side in one row, which is centred as a whole.
    const wxRect left = wxWindow::FindWindowById(ID_CAPTURE_LEFT)->GetRect();
    const wxRect cancel = wxWindow::FindWindowById(ID_CAPTURE_CANCEL)->GetRect();
    // x is the first column right of the previous button; each button must start at or after it,
    // so the buttons run left to right without overlapping.
    int x = left.x;
    // The loop walks the ids numerically, so it needs the four capture-button ids to be
    // consecutive in the order Left, Middle, Right, Cancel.
    for (int id = ID_CAPTURE_LEFT; id <= ID_CAPTURE_CANCEL; ++id) {
        const wxRect rect = wxWindow::FindWindowById(id)->GetRect();
        // Equal vertical centres keep the four buttons on one line.
        EXPECT_EQ(left.y + left.height / 2, rect.y + rect.height / 2) << id;
        EXPECT_GE(rect.x, x) << id;
        x = rect.GetRight() + 1;
    }
    // The midpoint of the span from Left's left edge to Cancel's right edge must lie within one
    // pixel of the client area's middle.
    EXPECT_LE(std::abs((left.x + cancel.GetRight() + 1) / 2 - middle), 1);
}

TEST(KeyCaptureLayout, WithBothFlagsTheDialogIsFittedAndCannotShrink)
{
    std::unique_ptr<wxDialog> dialog = NewDialog();
    wxSizer* sizer = KeyCaptureDialogLayout(dialog.get(), true, true);
    EXPECT_EQ(sizer, dialog->GetSizer());
    EXPECT_TRUE(dialog->GetAutoLayout());
    // Fitting must change the 400 by 400 size given at construction.
    EXPECT_NE(s_createdSize, dialog->GetSize());
    EXPECT_EQ(sizer->GetMinSize(), dialog->GetClientSize());
    // A minimum size equal to the fitted size keeps the user from shrinking the dialog.
    EXPECT_EQ(dialog->GetSize(), dialog->GetMinSize());
}

TEST(KeyCaptureLayout, WithoutSetSizerTheDialogIsUntouched)
{
    // Without setSizer, callFit makes no difference: both values must leave the dialog's sizer,
    // size and minimum size alone.
    for (bool callFit : {true, false}) {
        std::unique_ptr<wxDialog> dialog = NewDialog();
        const wxSize minSize = dialog->GetMinSize();
        wxSizer* sizer = KeyCaptureDialogLayout(dialog.get(), callFit, false);
        ASSERT_NE(nullptr, sizer);
        // The eight windows are created even when the sizer is not set.
        EXPECT_EQ(8u, dialog->GetChildren().size());
        EXPECT_EQ(nullptr, dialog->GetSizer()) << callFit;
        EXPECT_FALSE(dialog->GetAutoLayout()) << callFit;
        EXPECT_EQ(s_createdSize, dialog->GetSize()) << callFit;
        EXPECT_EQ(minSize, dialog->GetMinSize()) << callFit;
        // The dialog does not hold this sizer, so the test deletes it.
        delete sizer;
    }
}

TEST(KeyCaptureLayout, SetSizerWithoutFitKeepsTheSize)
{
    std::unique_ptr<wxDialog> dialog = NewDialog();
    wxSizer* sizer = KeyCaptureDialogLayout(dialog.get(), false, true);
    EXPECT_EQ(sizer, dialog->GetSizer());
    EXPECT_TRUE(dialog->GetAutoLayout());
    EXPECT_EQ(s_createdSize, dialog->GetSize());
}

// The main dialog and a capture dialog are open together while a mapping is edited.
TEST(KeyCaptureLayout, LookedUpIdsStayUniqueBesideTheMainDialog)
{
    // The main dialog is laid out first and stays open while the capture dialog is built.
    std::unique_ptr<wxDialog> main = NewDialog();
    MapperDialogLayout(main.get(), true, true);
    std::unique_ptr<wxDialog> capture = NewDialog();
    KeyCaptureDialogLayout(capture.get(), true, true);
    // Each id in the range must name exactly one window across both dialogs, or FindWindowById
    // could return a window of the other dialog.
    for (int id = ID_MOUSEX_CONTROL; id <= ID_CAPTURE_CANCEL; ++id) {
        if (id != ID_LABEL && id != ID_SEPARATOR) {
            EXPECT_EQ(1, CountWindowsWithId(id)) << id;
        }
    }
    // Five labels: the main dialog's four static texts and the capture prompt.
    EXPECT_EQ(5, CountWindowsWithId(ID_LABEL));
    // Both separators are the capture dialog's, so the main dialog has none.
    EXPECT_EQ(2, CountWindowsWithId(ID_SEPARATOR));
}

}  // namespace
