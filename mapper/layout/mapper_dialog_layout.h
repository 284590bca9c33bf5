#pragma once
// The main dialog's controls and sizers.

#include <wx/gauge.h>

class wxSizer;
class wxStaticBoxSizer;
class wxWindow;

// The gauges of the two pointer axes.
class AxisGauge : public wxGauge {
public:
    AxisGauge(wxWindow* parent, wxWindowID id, int range, const wxPoint& pos,
              const wxSize& size, long style);
    ~AxisGauge() override;
};

// The sizer of the "Joystick" box, made by the latest MapperDialogLayout call.
extern wxStaticBoxSizer* g_joystickBoxSizer;

// Creates the main dialog's 77 windows as children of parent and returns the top sizer.
// With setSizer the sizer becomes parent's; with callFit too, parent is fitted to it and
// that size becomes its minimum.
wxSizer* MapperDialogLayout(wxWindow* parent, bool callFit, bool setSizer);
