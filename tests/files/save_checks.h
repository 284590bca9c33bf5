#pragma once
// What a save that failed must leave: a report to the user naming the file, and no file
// of its own in the folder.

#include <string>
#include <vector>

// Whether the user has been told, since the log was last cleared, that this file was not
// saved.
bool ReportedUnsaved(const std::string& name);
// The names in the folder, sorted.
std::vector<std::string> DirectoryEntries(const std::string& folder = ".");
// The error texts logged since the log was last cleared, one a line.
std::string ErrorTexts();
