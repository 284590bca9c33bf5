/*
 * Helpers that read the errors held by the log capture and list a folder's names, so tests can
 * check what a save reported and left behind.
 */
#include "tests/files/save_checks.h"

#include <algorithm>
#include <filesystem>

#include "tests/support/log_capture.h"

bool ReportedUnsaved(const std::string& name)
{
    // Only an error text equal to this whole sentence counts; a longer text holding it does not.
    const std::string report = "The mapping file \"" + name + "\" could not be saved.";
    for (const std::string& text : LogCapture::Instance().Texts(wxLOG_Error))
        if (text == report)
            return true;
    return false;
}

std::vector<std::string> DirectoryEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ErrorTexts()
{
    std::string texts;
    // With no errors logged the result is "", which tests expect after a save that succeeded.
    for (const std::string& text : LogCapture::Instance().Texts(wxLOG_Error))
        texts += text + "\n";
    return texts;
}
