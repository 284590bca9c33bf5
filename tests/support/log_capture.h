#pragma once
// Every test program logs into this recorder instead of the GUI log, so that an error
// message never opens a dialog and tests can read what was reported.

#include <string>
#include <vector>
#include <wx/log.h>

struct LoggedMessage {
    wxLogLevel level;
    std::string text;
};

class LogCapture : public wxLog {
public:
    // The recorder that the test main installed.
    static LogCapture& Instance();

    void Clear() { m_messages.clear(); }
    const std::vector<LoggedMessage>& Messages() const { return m_messages; }
    // The texts logged at exactly this level, in order.
    std::vector<std::string> Texts(wxLogLevel level) const;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    std::vector<LoggedMessage> m_messages;
};
