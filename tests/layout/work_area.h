#pragma once
// The toolkit cuts a top-level window down to the screen's work area, and the lamps and
// boxes of a cut dialog are squeezed: on a small screen the checks of sizes, places and
// what the screen shows would fail for that alone, and say nothing of why. The tests that
// need the dialog whole check it first with these.

#include <gtest/gtest.h>
#include <wx/gdicmn.h>

class wxSizer;
class wxWindow;

// The size that sizer gives its top-level window before the toolkit cuts it.
wxSize UncutSize(wxWindow* window, wxSizer* sizer);

// Whether the work area holds a dialog of this size whole; the failure says what is too big.
testing::AssertionResult WorkAreaHolds(const wxSize& dialog);
// Whether the work area holds the dialog whole where it stands on the screen.
testing::AssertionResult WorkAreaHolds(const wxRect& dialog);
