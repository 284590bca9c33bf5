/*
 * Keeps every wxWidgets log message with its level as UTF-8 text, so tests can filter by level.
 */
#include "tests/support/log_capture.h"

LogCapture& LogCapture::Instance()
{
    static LogCapture* log = new LogCapture;
    return *log;
}

std::vector<std::string> LogCapture::Texts(wxLogLevel level) const
{
    std::vector<std::string> texts;
    for (const LoggedMessage& message : m_messages)
        if (message.level == level)
            texts.push_back(message.text);
    return texts;
}

void LogCapture::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    // Keeps only the level and the text; the record info is dropped.
    m_messages.push_back({level, std::string(msg.utf8_str())});
}
