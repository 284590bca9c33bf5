#include "mapper/mapper_app.h"

#include "mapper/mapper_dialog.h"

MapperApp::~MapperApp() = default;

bool MapperApp::OnInit()
{
    // The command line carries nothing for this program, so the base's parsing is skipped.
    MapperDialog* dialog = new MapperDialog(wxT("Vendrel"), 50, 50, 450, 300);
    dialog->Show(true);
    SetTopWindow(dialog);
    return true;
}
