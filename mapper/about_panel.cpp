#include "mapper/about_panel.h"

#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/font.h>

namespace {

const wxString s_lines[] = {
    "Tarnel by Dervalle",
    "www.dervalle.example",
    "Joystick to keyboard and mouse mapper",
    "Version 1.0",
};

// The text runs downwards from here, below the panel's top edge.
const int s_textTop = 5;

// Shared by every panel: measured at the first request and kept for the whole run.
wxSize s_bestSize(-1, -1);

wxFont LargeFont()
{
    return wxFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
}

wxFont SmallFont()
{
    return wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
}

}  // namespace

wxBEGIN_EVENT_TABLE(AboutPanel, wxPanel)
    EVT_PAINT(AboutPanel::OnPaint)
wxEND_EVENT_TABLE()

AboutPanel::AboutPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel")
{
}

AboutPanel::~AboutPanel() = default;

void AboutPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxFont large = LargeFont();
    const wxFont small = SmallFont();
    PrepareDC(dc);
    dc.Clear();

    // Turned a quarter clockwise, each line's height lies to the left of its anchor, so
    // the lines stack from the right edge leftwards.
    dc.SetFont(large);
    dc.SetTextForeground(wxColour("BLACK"));
    const int largeHeight = dc.GetCharHeight();
    int x = GetSize().GetWidth();
    dc.DrawRotatedText(s_lines[0], x, s_textTop, 270.0);
    x -= largeHeight;
    dc.DrawRotatedText(s_lines[1], x, s_textTop, 270.0);
    x -= largeHeight;
    dc.SetFont(small);
    const int smallHeight = dc.GetCharHeight();
    dc.DrawRotatedText(s_lines[2], x, s_textTop, 270.0);
    x -= smallHeight;
    dc.DrawRotatedText(s_lines[3], x, s_textTop, 270.0);
}

wxSize AboutPanel::DoGetBestSize() const
{
    if (s_bestSize.GetHeight() != -1 && s_bestSize.GetWidth() != -1)
        return s_bestSize;

    wxScreenDC dc;
    const wxFont large = LargeFont();
    const wxFont small = SmallFont();
    int width = 0;
    dc.SetFont(large);
    width += 2 * dc.GetCharHeight();
    dc.SetFont(small);
    width += 2 * dc.GetCharHeight();
    // Only the last line is measured: 5 pixels above it and 1 below.
    const int height = dc.GetTextExtent(s_lines[3]).GetWidth() + s_textTop + 1;
    s_bestSize = wxSize(width, height);
    return s_bestSize;
}
