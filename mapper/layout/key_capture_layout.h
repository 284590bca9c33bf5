#pragma once
// The key-capture dialog's prompt, countdown, separators and buttons.

class wxSizer;
class wxWindow;

// As MapperDialogLayout: controls as children of parent, the top sizer returned.
wxSizer* KeyCaptureDialogLayout(wxWindow* parent, bool callFit, bool setSizer);
