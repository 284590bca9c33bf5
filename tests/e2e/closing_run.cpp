/*
 * Runs the whole program inside this process and gathers every problem it meets into one string.
 * RunUntilClosed sends the standard error to a temporary file, opens its own X connection, starts
 * wxWidgets with MapperApp, and installs an assertion handler and a log target that record into
 * s_problems. It then starts a second thread running Close, which waits for the "Joystick" box to
 * name the pad and clicks "&Close", while the event loop runs on this thread. When the loop ends,
 * it joins the user thread and adds logged errors and toolkit warnings to the result.
 */
#include "tests/e2e/closing_run.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <wx/init.h>
#include <wx/log.h>

#include "mapper/ids.h"
#include "mapper/mapper_app.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/gui.h"
#include "tests/e2e/wait.h"
#include "tests/support/log_capture.h"

namespace {

// How long the "Joystick" box has to show the pad's name after start.
constexpr std::chrono::milliseconds s_startTimeout{30000};

// Filled by RecordAssert, Close and RunUntilClosed, and cleared at the start of each run.
std::string s_problems;

// The function-name argument is ignored; each assertion adds one line giving its condition, place
// and message.
void RecordAssert(const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg)
{
    s_problems += "wxWidgets assertion \"" + std::string(cond.utf8_str()) + "\" at " + std::string(file.utf8_str()) +
                  ":" + std::to_string(line) + ": " + std::string(msg.utf8_str()) + "\n";
}

// On any trouble, lets every window go, so that the event loop ends either way.
void Close(Desktop& desktop, const std::string& padName)
{
    try {
        if (!WaitUntil([&padName] { return JoystickBoxLabel() == padName; }, s_startTimeout)) {
            s_problems += "the \"Joystick\" box shows \"" + JoystickBoxLabel() + "\"\n";
        } else {
            // The button's rectangle is read on the GUI thread, and the click goes through the X
            // server like a user's.
            const ScreenRect close = ControlRect(ID_CLOSE);
            desktop.Click(close.CentreX(), close.CentreY());
            // Success means no viewable window titled "Vendrel" remains. The function returns
            // here, so the windows are not destroyed a second time.
            if (WaitUntil([&desktop] { return desktop.FindViewable("Vendrel") == 0; }))
                return;
            s_problems += "the main dialog stayed after \"&Close\"\n";
        }
    } catch (const std::exception& error) {
        // OnGui throws when the GUI thread does not answer in time; the message becomes a problem.
        s_problems += std::string(error.what()) + "\n";
    }
    // Reached on every failure path, so the event loop on the other thread is not left waiting for
    // a click that never came.
    DestroyEveryWindow();
}

// GTK, Pango and GLib write their warnings to the standard error, past wxWidgets' log, so
// the run's standard error goes to a file on the way and is passed on at the end.
class ToolkitWarnings {
public:
    // Flushing first sends text already buffered to the real standard error. The original
    // descriptor is kept in m_saved so End can restore it.
    ToolkitWarnings() : m_file(std::tmpfile()), m_saved(dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        if (m_file)
            dup2(fileno(m_file), STDERR_FILENO);
    }
    ToolkitWarnings(const ToolkitWarnings&) = delete;
    ToolkitWarnings& operator=(const ToolkitWarnings&) = delete;

    // The lines of GLib's warnings and criticals; "" when there were none.
    std::string End()
    {
        if (!m_file)
            return "the standard error could not be watched\n";
        std::fflush(stderr);
        // The standard error is put back before the captured text is passed on, so that text
        // reaches the real stream.
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        std::string text;
        // The file is read back from its start, one byte at a time.
        std::rewind(m_file);
        for (int c; (c = std::fgetc(m_file)) != EOF;)
            text.push_back(static_cast<char>(c));
        std::fclose(m_file);
        std::fputs(text.c_str(), stderr);

        std::string warnings;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // Only lines in GLib's "-WARNING **" or "-CRITICAL **" form count as problems; every
            // other line is only passed on.
            if (line.find("-WARNING **") != std::string::npos || line.find("-CRITICAL **") != std::string::npos)
                warnings += "the toolkit warned: " + line + "\n";
        }
        return warnings;
    }

private:
    std::FILE* m_file;
    int m_saved;
};

}  // namespace

std::string RunUntilClosed(const std::string& padName)
{
    s_problems.clear();
    // Made before wxWidgets starts, so the redirection covers the whole run; End is called last.
    ToolkitWarnings warnings;
    Desktop desktop;
    // The instance must be set before wxEntryStart so that wxWidgets builds MapperApp.
    wxApp::SetInstance(new MapperApp);
    int argc = 1;
    char name[] = "test_e2e";
    char* argv[] = {name, nullptr};
    if (!wxEntryStart(argc, argv))
        return "wxWidgets did not start\n";
    // Installed after start, so assertions from OnInit onward are recorded.
    wxSetAssertHandler(RecordAssert);
    wxLog::SetActiveTarget(&LogCapture::Instance());
    // The user thread starts before OnInit; its queued GUI calls wait until the event loop runs
    // them.
    std::thread user([&desktop, &padName] { Close(desktop, padName); });
    if (wxTheApp->CallOnInit())
        wxTheApp->OnRun();
    // Waits for the user thread, which has either seen the dialog go or asked every window to
    // close.
    user.join();
    wxTheApp->OnExit();
    for (const std::string& error : LogCapture::Instance().Texts(wxLOG_Error))
        s_problems += "logged: " + error + "\n";
    // The capture target is detached before cleanup.
    wxLog::SetActiveTarget(nullptr);
    wxEntryCleanup();
    return s_problems + warnings.End();
}
