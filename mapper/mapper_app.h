#pragma once
// The application object: opens the main dialog and lets the event loop run.

#include <wx/app.h>

class MapperApp : public wxApp {
public:
    ~MapperApp() override;
    bool OnInit() override;
};

wxDECLARE_APP(MapperApp);
