// The main dialog's sizer tree, item by item: what each item is, and the proportion,
// flags and border it was added with.
//
// wxWidgets 3.2 asserts on alignment flags that cannot take effect, so the layout leaves
// those out and the rows below do too: vertical alignment in a vertical box (unless it
// comes with horizontal centring, as wxALIGN_CENTER), horizontal alignment in a horizontal
// box (wxALIGN_RIGHT always, wxALIGN_CENTER_HORIZONTAL unless with vertical centring).
// wxADJUST_MINSIZE is 0 in wx 3, where a sizer item follows its window's best size anyway.

#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include "mapper/ids.h"
#include "mapper/layout/mapper_dialog_layout.h"
#include "tests/layout/sizer_tree.h"

namespace {

const int s_border = 5;

class ExpectedRows {
public:
    ExpectedRows& Add(int depth, const std::string& what, int flags, int border = s_border)
    {
        m_rows.push_back({depth, what, 0, flags, border});
        return *this;
    }
    const std::vector<SizerRow>& Rows() const { return m_rows; }

private:
    std::vector<SizerRow> m_rows;
};

struct AxisBox {
    const char* title;
    int control;
    int axis;
    int gauge;
    int deadzone;
    int speed;
    int invert;
    int absolute;
    int boxFlags;
    int leftColumnFlags;
};

const AxisBox s_axisBoxes[] = {
    {"Mouse X-axis control", ID_MOUSEX_CONTROL, ID_MOUSEX_AXIS, ID_MOUSEX_GAUGE,
     ID_MOUSEX_DEADZONE, ID_MOUSEX_SPEED, ID_MOUSEX_INVERT, ID_MOUSEX_ABSOLUTE,
     wxGROW | wxTOP,                           // without wxALIGN_CENTER_VERTICAL
     wxALIGN_CENTER | wxLEFT | wxRIGHT},
    {"Mouse Y-axis control", ID_MOUSEY_CONTROL, ID_MOUSEY_AXIS, ID_MOUSEY_GAUGE,
     ID_MOUSEY_DEADZONE, ID_MOUSEY_SPEED, ID_MOUSEY_INVERT, ID_MOUSEY_ABSOLUTE,
     wxGROW,                                   // without wxALIGN_CENTER_VERTICAL
     wxGROW | wxLEFT | wxRIGHT},               // without wxALIGN_CENTER_HORIZONTAL
};

void AddAxisBox(ExpectedRows& rows, int depth, const AxisBox& box)
{
    rows.Add(depth, StaticBoxSizer(wxHORIZONTAL, box.title), box.boxFlags)
        .Add(depth + 1, BoxSizer(wxVERTICAL), box.leftColumnFlags)
        .Add(depth + 2, BoxSizer(wxHORIZONTAL), wxGROW)  // without wxALIGN_CENTER_VERTICAL
        .Add(depth + 3, Window(box.control), wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM)
        .Add(depth + 3, Window(box.axis), wxALIGN_CENTER | wxRIGHT | wxTOP | wxBOTTOM)
        .Add(depth + 3, Window(box.gauge), wxALIGN_CENTER | wxALL)
        .Add(depth + 2, BoxSizer(wxHORIZONTAL), wxGROW)  // without wxALIGN_CENTER_VERTICAL
        .Add(depth + 3, Window(ID_LABEL, "Deadzone"), wxALIGN_CENTER | wxALL)
        .Add(depth + 3, Window(box.deadzone), wxALIGN_CENTER | wxALL)
        .Add(depth + 3, Window(ID_LABEL, "Speed"), wxALIGN_CENTER | wxALL)
        .Add(depth + 3, Window(box.speed), wxALIGN_CENTER | wxALL)
        // Without wxALIGN_CENTER_HORIZONTAL, and the check boxes without
        // wxALIGN_CENTER_VERTICAL.
        .Add(depth + 1, BoxSizer(wxVERTICAL), wxGROW | wxLEFT | wxRIGHT)
        .Add(depth + 2, Window(box.invert), wxALL)
        .Add(depth + 2, Window(box.absolute), wxALL);
}

void AddButtonBox(ExpectedRows& rows, int depth)
{
    rows.Add(depth, StaticBoxSizer(wxHORIZONTAL, "Button mapping"), wxGROW);
    for (int column = 0; column < 2; ++column) {
        rows.Add(depth + 1, BoxSizer(wxVERTICAL), wxALIGN_CENTER);
        for (int row = 0; row < 8; ++row) {
            const int k = column * 8 + row;
            rows.Add(depth + 2, BoxSizer(wxHORIZONTAL),
                     row == 0 ? wxALIGN_CENTER | wxTOP : wxALIGN_CENTER)
                .Add(depth + 3, Window(ID_BUTTON_LAMP + 2 * k), wxALIGN_CENTER | wxALL)
                .Add(depth + 3, Window(ID_BUTTON_MAP + 2 * k), wxALIGN_CENTER | wxALL);
        }
    }
}

void AddHatBox(ExpectedRows& rows, int depth)
{
    rows.Add(depth, StaticBoxSizer(wxVERTICAL, "POV mapping"), wxGROW | wxALIGN_CENTER_HORIZONTAL);
    for (int k = 0; k < 8; ++k) {
        if (k == 0)
            rows.Add(depth + 1, BoxSizer(wxHORIZONTAL), wxALIGN_CENTER | wxTOP);
        else
            rows.Add(depth + 1, BoxSizer(wxHORIZONTAL), wxALIGN_CENTER, 0);
        rows.Add(depth + 2, Window(ID_HAT_LAMP + 2 * k), wxALIGN_CENTER | wxTOP)
            .Add(depth + 2, Window(ID_HAT_MAP + 2 * k), wxALIGN_CENTER | wxALL);
    }
}

std::vector<SizerRow> ExpectedTree()
{
    ExpectedRows rows;
    rows.Add(0, StaticBoxSizer(wxVERTICAL, "Joystick"), wxALIGN_CENTER | wxALL)
        .Add(1, BoxSizer(wxVERTICAL), wxGROW | wxTOP);  // without wxALIGN_CENTER_VERTICAL
    for (const AxisBox& box : s_axisBoxes)
        AddAxisBox(rows, 2, box);
    rows.Add(1, FlexGridSizer(3, 0, 0, {1}, {}), wxGROW);  // without wxALIGN_CENTER_VERTICAL
    AddButtonBox(rows, 2);
    rows.Add(2, Window(ID_ABOUT_PANEL), wxGROW | wxALL);
    AddHatBox(rows, 2);
    rows.Add(0, FlexGridSizer(2, 0, 0, {1}, {}), wxGROW)  // without wxALIGN_CENTER_VERTICAL
        .Add(1, BoxSizer(wxHORIZONTAL), wxALIGN_CENTER_VERTICAL)
        .Add(2, Window(ID_SWITCH_JOYSTICK), wxALIGN_CENTER | wxALL)
        .Add(2, Window(ID_SAVE_CONFIG), wxALIGN_CENTER | wxALL)
        .Add(2, Window(ID_LOAD_CONFIG), wxALIGN_CENTER | wxALL)
        .Add(1, BoxSizer(wxHORIZONTAL), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL)
        .Add(2, Window(ID_HIDE), wxALIGN_CENTER | wxALL)
        .Add(2, Window(ID_CLOSE), wxALIGN_CENTER_VERTICAL | wxALL);  // without wxALIGN_RIGHT
    return rows.Rows();
}

TEST(MapperDialogSizers, EveryItemIsAddedAsTheLayoutDescribes)
{
    std::unique_ptr<wxDialog> dialog(new wxDialog(nullptr, wxID_ANY, "Vendrel", wxPoint(50, 50),
                                                  wxSize(450, 300),
                                                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX));
    wxSizer* top = MapperDialogLayout(dialog.get(), true, true);
    EXPECT_EQ(BoxSizer(wxVERTICAL), DescribeSizer(top));
    ExpectSizerRows(ExpectedTree(), top);
}

}  // namespace
