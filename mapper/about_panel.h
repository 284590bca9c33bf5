#pragma once
// The narrow panel between the button and hat boxes: four lines about the program,
// turned a quarter clockwise, laid from the right edge leftwards.

#include <wx/panel.h>

class AboutPanel : public wxPanel {
public:
    AboutPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
               long style);
    ~AboutPanel() override;

    void OnPaint(wxPaintEvent& event);

protected:
    // Measured once per process.
    wxSize DoGetBestSize() const override;

private:
    wxDECLARE_EVENT_TABLE();
};
