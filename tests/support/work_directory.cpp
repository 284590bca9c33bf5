#include "tests/support/work_directory.h"

#include <cstdlib>
#include <stdexcept>

// Saves the current directory, creates a unique directory under /tmp with mkdtemp and makes it
// current. The destructor switches back before it removes the tree.
WorkDirectory::WorkDirectory() : m_previous(std::filesystem::current_path())
{
    char pattern[] = "/tmp/tarnel-work-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
    std::filesystem::current_path(m_path);
}

WorkDirectory::~WorkDirectory()
{
    std::filesystem::current_path(m_previous);
    std::filesystem::remove_all(m_path);
}
