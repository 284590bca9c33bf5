// A save that cannot be written leaves the old file whole, tells the user through the
// error log, and changes nothing in memory.

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "mapper/ids.h"
#include "tests/files/file_text.h"
#include "tests/files/save_checks.h"
#include "tests/support/log_capture.h"
#include "tests/support/mapper_fixture.h"

namespace {

// Files of the process may not grow past a few bytes while it lives: a write past that
// fails, as on a full disk, for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_old;
    void (*m_signal)(int);
};

class WriteFailureTest : public MapperFixture {
protected:
    MapperDialog& DialogWithAFile()
    {
        AttachPad();
        MapperDialog& dialog = OpenDialog();
        dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 57);
        dialog.SaveConfig(wxT("kept.kbm"));
        m_old = ReadFileBytes("kept.kbm");
        dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 58);
        m_state = StateLines(dialog);
        LogCapture::Instance().Clear();
        return dialog;
    }

    std::string m_old;
    Lines m_state;
};

TEST_F(WriteFailureTest, AWriteThatFailsLeavesTheOldFileWhole)
{
    MapperDialog& dialog = DialogWithAFile();
    const std::vector<std::string> entries = DirectoryEntries();
    {
        FileSizeLimit limit(16);
        dialog.SaveConfig(wxT("kept.kbm"));
    }
    EXPECT_EQ(m_old, ReadFileBytes("kept.kbm"));
    EXPECT_EQ(entries, DirectoryEntries());  // no temporary file left behind
    EXPECT_TRUE(ReportedUnsaved("kept.kbm"));
    EXPECT_EQ(m_state, StateLines(dialog));

    // The next save that can write does.
    dialog.SaveConfig(wxT("kept.kbm"));
    EXPECT_NE(m_old, ReadFileBytes("kept.kbm"));
}

TEST_F(WriteFailureTest, ADirectoryInThePlaceOfTheFileStays)
{
    MapperDialog& dialog = DialogWithAFile();
    std::filesystem::create_directory("folder.kbm");
    WriteFileBytes("folder.kbm/inside", "x");
    const std::vector<std::string> entries = DirectoryEntries();

    dialog.SaveConfig(wxT("folder.kbm"));
    EXPECT_TRUE(std::filesystem::is_directory("folder.kbm"));
    EXPECT_EQ("x", ReadFileBytes("folder.kbm/inside"));
    EXPECT_EQ(entries, DirectoryEntries());
    EXPECT_TRUE(ReportedUnsaved("folder.kbm"));
    EXPECT_EQ(m_state, StateLines(dialog));
}

TEST_F(WriteFailureTest, AFileInAMissingDirectoryIsReported)
{
    MapperDialog& dialog = DialogWithAFile();
    dialog.SaveConfig(wxT("missing/deeper.kbm"));
    EXPECT_FALSE(std::filesystem::exists("missing"));
    EXPECT_TRUE(ReportedUnsaved("missing/deeper.kbm"));
    EXPECT_EQ(m_state, StateLines(dialog));
}

TEST_F(WriteFailureTest, AReplacedFileKeepsItsPermissions)
{
    MapperDialog& dialog = DialogWithAFile();
    chmod("kept.kbm", 0640);
    dialog.SaveConfig(wxT("kept.kbm"));
    struct stat status;
    ASSERT_EQ(0, stat("kept.kbm", &status));
    EXPECT_EQ(0640u, status.st_mode & 07777);
    EXPECT_NE(m_old, ReadFileBytes("kept.kbm"));

    // A new file gets what the umask leaves of read and write for all.
    const mode_t mask = umask(027);
    dialog.SaveConfig(wxT("new.kbm"));
    umask(mask);
    ASSERT_EQ(0, stat("new.kbm", &status));
    EXPECT_EQ(0640u, status.st_mode & 07777);
}

}  // namespace
