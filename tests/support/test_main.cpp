// The main of every test program: wxWidgets started as a GUI application on the display,
// its assertions turned into test failures, its log recorded.

#include <cstdio>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "tests/support/log_capture.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wxWidgets assertion \"" << cond.utf8_str() << "\" in " << func.utf8_str() << ": "
        << msg.utf8_str();
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "The tests need an X display: run them with scripts/test.\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    wxLog::SetActiveTarget(&LogCapture::Instance());
    wxLog::SetLogLevel(wxLOG_Max);
    wxLog::SetVerbose(true);
    wxTheApp->CallOnInit();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxLog::SetActiveTarget(nullptr);
    wxEntryCleanup();
    return result;
}
