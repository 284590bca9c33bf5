/*
 * Builds the main dialog: a "Joystick" box holding the two pointer-axis boxes above a three-column
 * row of button mapping, the about panel and hat mapping, then a bottom row of command buttons and
 * window buttons. Controls that other code needs get an id from ids.h and are found later by that
 * id. The Joystick box's sizer is kept in g_joystickBoxSizer so that its label can name the opened
 * joystick. Lamps and mapping buttons pair up as lamp id + 2k and map id + 2k, so one k picks the
 * joystick button or hat direction in both.
 */
#include "mapper/layout/mapper_dialog_layout.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "mapper/about_panel.h"
#include "mapper/ids.h"
#include "mapper/layout/lamp_bitmaps.h"

// Overwritten by each MapperDialogLayout call and never reset, so it belongs to whichever parent
// was laid out last; it stays null until the first call.
wxStaticBoxSizer* g_joystickBoxSizer = nullptr;

// Passes every argument to wxGauge unchanged.
AxisGauge::AxisGauge(wxWindow* parent, wxWindowID id, int range, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxGauge(parent, id, range, pos, size, style)
{
}

AxisGauge::~AxisGauge() = default;

// wxWidgets 3.2 asserts on alignment along a box sizer's own direction and on alignment
// beside wxGROW in a box sizer; such flags never had an effect there and are left out.

namespace {

const int s_border = 5;
// Width of every mapping button; height -1 leaves the default height.
const int s_mappingButtonWidth = 115;
// Eight rows in each of two columns give the 16 joystick buttons.
const int s_buttonRows = 8;
const int s_hatDirections = 8;

// The ids and labels that tell the two axis boxes apart.
struct AxisIds {
    const char* title;
    const char* controlLabel;
    int control;
    int axis;
    int gauge;
    int deadzone;
    int speed;
    int invert;
    int absolute;
};

// The order must match AxisIds: title, checkbox label, then the seven ids; the & marks X or Y as
// the checkbox's mnemonic.
const AxisIds s_mouseX = {"Mouse X-axis control", "Control &X-axis with joystick",
                          ID_MOUSEX_CONTROL, ID_MOUSEX_AXIS, ID_MOUSEX_GAUGE,
                          ID_MOUSEX_DEADZONE, ID_MOUSEX_SPEED, ID_MOUSEX_INVERT,
                          ID_MOUSEX_ABSOLUTE};
const AxisIds s_mouseY = {"Mouse Y-axis control", "Control &Y-axis with joystick",
                          ID_MOUSEY_CONTROL, ID_MOUSEY_AXIS, ID_MOUSEY_GAUGE,
                          ID_MOUSEY_DEADZONE, ID_MOUSEY_SPEED, ID_MOUSEY_INVERT,
                          ID_MOUSEY_ABSOLUTE};

// Placeholders until a joystick is opened and names its own axes.
const wxString s_axisChoices[] = {"joystick X-axis", "joystick Y-axis", "joystick Z-axis",
                                  "joystick U-axis", "joystick V-axis"};

wxSlider* NewSlider(wxWindow* parent, int id)
{
    // Starts at 0 in the range 0 to 100; the dialog's constructor sets the real values through
    // SetAxisSettings right after the layout.
    return new wxSlider(parent, id, 0, 0, 100, wxDefaultPosition, wxSize(140, -1),
                        wxSL_HORIZONTAL);
}

wxButton* NewMappingButton(wxWindow* parent, int id)
{
    // Every mapping button's click goes to OnMapButton through its id in the dialog's event table.
    return new wxButton(parent, id, "OK", wxDefaultPosition,
                        wxSize(s_mappingButtonWidth, -1));
}

wxStaticBitmap* NewLamp(wxWindow* parent, int id, const wxBitmap& bitmap)
{
    // The control takes the size of the bitmap it starts with.
    return new wxStaticBitmap(parent, id, bitmap, wxDefaultPosition, bitmap.GetSize());
}

// One axis box: a left column with the control checkbox, the axis choice and the gauge above the
// deadzone and speed sliders, and a right column with Invert and Absolute. Only leftColumnFlags
// differ between the two boxes: X centres its left column, Y grows it.
wxStaticBoxSizer* AxisBox(wxWindow* parent, const AxisIds& ids, int leftColumnFlags)
{
    wxStaticBox* box = new wxStaticBox(parent, wxID_ANY, ids.title);
    wxStaticBoxSizer* boxSizer = new wxStaticBoxSizer(box, wxHORIZONTAL);

    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxCheckBox(parent, ids.control, ids.controlLabel), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, s_border);
    top->Add(new wxChoice(parent, ids.axis, wxDefaultPosition, wxSize(100, -1),
                          WXSIZEOF(s_axisChoices), s_axisChoices),
             0, wxALIGN_CENTER | wxRIGHT | wxTOP | wxBOTTOM, s_border);
    top->Add(new AxisGauge(parent, ids.gauge, 100, wxDefaultPosition, wxSize(100, -1),
                           wxGA_SMOOTH),
             0, wxALIGN_CENTER | wxALL, s_border);
    left->Add(top, 0, wxGROW, s_border);

    wxBoxSizer* sliders = new wxBoxSizer(wxHORIZONTAL);
    sliders->Add(new wxStaticText(parent, ID_LABEL, "Deadzone"), 0, wxALIGN_CENTER | wxALL,
                 s_border);
    sliders->Add(NewSlider(parent, ids.deadzone), 0, wxALIGN_CENTER | wxALL, s_border);
    sliders->Add(new wxStaticText(parent, ID_LABEL, "Speed"), 0, wxALIGN_CENTER | wxALL,
                 s_border);
    sliders->Add(NewSlider(parent, ids.speed), 0, wxALIGN_CENTER | wxALL, s_border);
    left->Add(sliders, 0, wxGROW, s_border);
    boxSizer->Add(left, 0, leftColumnFlags, s_border);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxCheckBox(parent, ids.invert, "Invert"), 0, wxALL, s_border);
    right->Add(new wxCheckBox(parent, ids.absolute, "Absolute"), 0, wxALL, s_border);
    boxSizer->Add(right, 0, wxGROW | wxLEFT | wxRIGHT, s_border);
    return boxSizer;
}

wxStaticBoxSizer* ButtonBox(wxWindow* parent)
{
    wxStaticBox* box = new wxStaticBox(parent, wxID_ANY, "Button mapping");
    wxStaticBoxSizer* boxSizer = new wxStaticBoxSizer(box, wxHORIZONTAL);
    for (int column = 0; column < 2; ++column) {
        wxBoxSizer* rows = new wxBoxSizer(wxVERTICAL);
        for (int row = 0; row < s_buttonRows; ++row) {
            // Column 0 holds buttons 0 to 7 and column 1 buttons 8 to 15; column 1, row 0 gives k
            // = 8.
            const int k = column * s_buttonRows + row;
            wxBoxSizer* line = new wxBoxSizer(wxHORIZONTAL);
            // Each lamp starts with its off image; for k = 15 the ids are ID_BUTTON_LAMP + 30 =
            // 10045 and ID_BUTTON_MAP + 30 = 10046, just below ID_ABOUT_PANEL.
            line->Add(NewLamp(parent, ID_BUTTON_LAMP + 2 * k, ButtonLampOffBitmaps(k)), 0,
                      wxALIGN_CENTER | wxALL, s_border);
            line->Add(NewMappingButton(parent, ID_BUTTON_MAP + 2 * k), 0,
                      wxALIGN_CENTER | wxALL, s_border);
            // Only each column's first row gets a top border; the items' own borders space the
            // rest.
            rows->Add(line, 0, row == 0 ? wxALIGN_CENTER | wxTOP : wxALIGN_CENTER, s_border);
        }
        boxSizer->Add(rows, 0, wxALIGN_CENTER, s_border);
    }
    return boxSizer;
}

wxStaticBoxSizer* HatBox(wxWindow* parent)
{
    wxStaticBox* box = new wxStaticBox(parent, wxID_ANY, "POV mapping");
    wxStaticBoxSizer* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    for (int k = 0; k < s_hatDirections; ++k) {
        wxBoxSizer* line = new wxBoxSizer(wxHORIZONTAL);
        // Direction k uses hat image k + 1 because image 0 is the centre dot; the last ids are
        // ID_HAT_LAMP + 14 = 10062 and ID_HAT_MAP + 14 = 10063, just below ID_SWITCH_JOYSTICK.
        line->Add(NewLamp(parent, ID_HAT_LAMP + 2 * k, HatLampBitmaps(k + 1)), 0,
                  wxALIGN_CENTER | wxTOP, s_border);
        line->Add(NewMappingButton(parent, ID_HAT_MAP + 2 * k), 0, wxALIGN_CENTER | wxALL,
                  s_border);
        // Only the first row keeps a border of its own; below it the lamps' top border
        // alone spaces the rows.
        if (k == 0)
            boxSizer->Add(line, 0, wxALIGN_CENTER | wxTOP, s_border);
        else
            boxSizer->Add(line, 0, wxALIGN_CENTER, 0);
    }
    return boxSizer;
}

}  // namespace

wxSizer* MapperDialogLayout(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);

    wxStaticBox* joystickBox = new wxStaticBox(parent, wxID_ANY, "Joystick");
    joystickBox->SetFont(wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL,
                                wxFONTWEIGHT_BOLD, false, wxEmptyString,
                                wxFONTENCODING_DEFAULT));
    wxStaticBoxSizer* joystickSizer = new wxStaticBoxSizer(joystickBox, wxVERTICAL);
    // Stored as soon as it exists, so it is set even before its contents are added.
    g_joystickBoxSizer = joystickSizer;

    wxBoxSizer* axes = new wxBoxSizer(wxVERTICAL);
    axes->Add(AxisBox(parent, s_mouseX, wxALIGN_CENTER | wxLEFT | wxRIGHT), 0, wxGROW | wxTOP,
              s_border);
    axes->Add(AxisBox(parent, s_mouseY, wxGROW | wxLEFT | wxRIGHT), 0, wxGROW, s_border);
    joystickSizer->Add(axes, 0, wxGROW | wxTOP, s_border);

    // Three columns with no gaps; column 1, the about panel, takes any extra width, so the two
    // mapping boxes keep their best size.
    wxFlexGridSizer* mapping = new wxFlexGridSizer(3, 0, 0);
    mapping->AddGrowableCol(1);
    mapping->Add(ButtonBox(parent), 0, wxGROW, s_border);
    // The sizer item follows the panel's best size, which makes room for its turned text.
    mapping->Add(new AboutPanel(parent, ID_ABOUT_PANEL, wxDefaultPosition, wxDefaultSize, 0),
                 0, wxGROW | wxALL, s_border);
    mapping->Add(HatBox(parent), 0, wxGROW | wxALIGN_CENTER_HORIZONTAL, s_border);
    joystickSizer->Add(mapping, 0, wxGROW, s_border);
    topSizer->Add(joystickSizer, 0, wxALIGN_CENTER | wxALL, s_border);

    // Two columns; the growable column 1 pushes the Hide and Close pair to the right edge.
    wxFlexGridSizer* bottom = new wxFlexGridSizer(2, 0, 0);
    bottom->AddGrowableCol(1);
    wxBoxSizer* commands = new wxBoxSizer(wxHORIZONTAL);
    commands->Add(new wxButton(parent, ID_SWITCH_JOYSTICK, "&Switch joystick"), 0,
                  wxALIGN_CENTER | wxALL, s_border);
    commands->Add(new wxButton(parent, ID_SAVE_CONFIG, "Save config"), 0,
                  wxALIGN_CENTER | wxALL, s_border);
    commands->Add(new wxButton(parent, ID_LOAD_CONFIG, "Load config"), 0,
                  wxALIGN_CENTER | wxALL, s_border);
    bottom->Add(commands, 0, wxALIGN_CENTER_VERTICAL, s_border);

    wxBoxSizer* window = new wxBoxSizer(wxHORIZONTAL);
    window->Add(new wxButton(parent, ID_HIDE, "&Hide"), 0, wxALIGN_CENTER | wxALL, s_border);
    wxButton* close = new wxButton(parent, ID_CLOSE, "&Close");
    // As the default button, Close is pressed by Enter in the main dialog.
    close->SetDefault();
    window->Add(close, 0, wxALIGN_CENTER_VERTICAL | wxALL, s_border);
    bottom->Add(window, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, s_border);
    topSizer->Add(bottom, 0, wxGROW, s_border);

    // Without setSizer, callFit is ignored and the caller attaches the returned sizer itself.
    if (setSizer) {
        parent->SetAutoLayout(true);
        parent->SetSizer(topSizer);
        if (callFit) {
            topSizer->Fit(parent);
            topSizer->SetSizeHints(parent);
        }
    }
    return topSizer;
}
