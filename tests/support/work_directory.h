#pragma once
// A fresh current directory for the program's "default.kbm", removed afterwards, the
// previous current directory restored.

#include <filesystem>

class WorkDirectory {
public:
    WorkDirectory();
    ~WorkDirectory();
    WorkDirectory(const WorkDirectory&) = delete;
    WorkDirectory& operator=(const WorkDirectory&) = delete;

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};
