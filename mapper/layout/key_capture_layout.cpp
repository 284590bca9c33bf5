/*
 * Builds the key-capture dialog's single column: a bold prompt, a separator, the countdown line,
 * another separator and one row of four buttons, each item centred with a 5-pixel border. The
 * countdown text is found again by its id ID_CAPTURE_COUNTDOWN when the dialog's timer rewrites
 * it, so that id must stay unique; its first text matches the ten-second time-out.
 */
#include "mapper/layout/key_capture_layout.h"

#include <wx/button.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "mapper/ids.h"

namespace {

const int s_flags = wxALIGN_CENTER | wxALL;
const int s_border = 5;

struct CaptureButton {
    int id;
    const char* label;
};

// None of them is the default button: Enter is a key to capture like any other.
const CaptureButton s_buttons[] = {
    {ID_CAPTURE_LEFT, "Left"},
    {ID_CAPTURE_MIDDLE, "Middle"},
    {ID_CAPTURE_RIGHT, "Right"},
    {ID_CAPTURE_CANCEL, "Cancel"},
};

void AddSeparator(wxWindow* parent, wxSizer* sizer)
{
    // The width of 300 gives the line a length of its own; height -1 leaves its thickness to the
    // default.
    wxStaticLine* line = new wxStaticLine(parent, ID_SEPARATOR, wxDefaultPosition,
                                          wxSize(300, -1), wxLI_HORIZONTAL);
    sizer->Add(line, 0, s_flags, s_border);
}

}  // namespace

wxSizer* KeyCaptureDialogLayout(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);

    wxStaticText* prompt = new wxStaticText(
        parent, ID_LABEL,
        "Press the keyboard key you want to map to,\n"
        "click one of the 'Left', 'Middle' or 'Right' buttons\n"
        "to map to that mouse button, or click 'Cancel'\n"
        "to remove this mapping entirely.",
        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    prompt->SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                           false, wxEmptyString, wxFONTENCODING_DEFAULT));
    top->Add(prompt, 0, s_flags, s_border);

    AddSeparator(parent, top);

    wxStaticText* countdown = new wxStaticText(
        parent, ID_CAPTURE_COUNTDOWN, "This box will auto-cancel in 10.0 seconds",
        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    top->Add(countdown, 0, s_flags, s_border);

    AddSeparator(parent, top);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The buttons are made in table order, so the row reads Left, Middle, Right, Cancel; their ids
    // route the clicks to OnMouseButton or OnCancel.
    for (const CaptureButton& button : s_buttons)
        buttons->Add(new wxButton(parent, button.id, button.label), 0, s_flags, s_border);
    top->Add(buttons, 0, s_flags, s_border);

    // Without setSizer, callFit is ignored and the caller must attach the returned sizer itself.
    if (setSizer) {
        parent->SetAutoLayout(true);
        parent->SetSizer(top);
        if (callFit) {
            top->Fit(parent);
            top->SetSizeHints(parent);
        }
    }
    return top;
}
