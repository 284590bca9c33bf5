// A folder that can't be synced after the rename, as on some network, FUSE and virtual
// machines' file systems, spoils no save: the file holds the new bytes and the user hears
// of no error, also at close. A file that can't be synced before the rename still fails.

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "mapper/ids.h"
#include "tests/files/file_text.h"
#include "tests/files/save_checks.h"
#include "tests/support/log_capture.h"
#include "tests/support/mapper_fixture.h"

namespace {

// The descriptors that the fsync below refuses: folders with EINVAL, as those file
// systems do, or files with EIO, as a failing disk does.
enum class Refuse { Nothing, Folders, Files };

Refuse s_refuse = Refuse::Nothing;
int s_refused = 0;

bool Refused(int fd)
{
    struct stat status;
    if (s_refuse == Refuse::Nothing || fstat(fd, &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) == (s_refuse == Refuse::Folders);
}

// Syncs refused while it lives.
class RefusedSyncs {
public:
    explicit RefusedSyncs(Refuse refuse)
    {
        s_refuse = refuse;
        s_refused = 0;
    }
    ~RefusedSyncs() { s_refuse = Refuse::Nothing; }
    RefusedSyncs(const RefusedSyncs&) = delete;
    RefusedSyncs& operator=(const RefusedSyncs&) = delete;

    int Count() const { return s_refused; }
};

}  // namespace

// Takes the place of the C library's for the whole test program, the program's own code
// and wxWidgets' alike; a sync that is not refused is the real one.
extern "C" int fsync(int fd)
{
    if (Refused(fd)) {
        ++s_refused;
        errno = s_refuse == Refuse::Folders ? EINVAL : EIO;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

class FolderSyncTest : public MapperFixture {};

TEST_F(FolderSyncTest, AFolderThatCannotBeSyncedSpoilsNoSave)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    LogCapture::Instance().Clear();
    RefusedSyncs refused(Refuse::Folders);

    // A file made new, then one replaced.
    for (const int code : {0x2d, 0x2e}) {
        dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, code);
        dialog.SaveConfig(wxT("synced.kbm"));
        EXPECT_EQ(CrLf(StateLines(dialog)), ReadFileBytes("synced.kbm"));
    }
    // The save at close, which would otherwise wait on the error's dialog.
    dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 0x2f);
    const Lines state = StateLines(dialog);
    DestroyDialog();
    EXPECT_EQ(CrLf(state), ReadFileBytes("default.kbm"));

    EXPECT_EQ(3, refused.Count());  // each save met the fault
    EXPECT_EQ("", ErrorTexts());
    const std::vector<std::string> notes = LogCapture::Instance().Texts(wxLOG_Debug);
    EXPECT_EQ(3, std::count(notes.begin(), notes.end(), "Can't sync the folder \".\" (Invalid argument)"))
        << testing::PrintToString(notes);
}

TEST_F(FolderSyncTest, AFileThatCannotBeSyncedIsReportedAndTheOldOneKept)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    dialog.SaveConfig(wxT("kept.kbm"));
    const std::string old = ReadFileBytes("kept.kbm");
    const std::vector<std::string> entries = DirectoryEntries();
    dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 0x2d);
    LogCapture::Instance().Clear();
    {
        RefusedSyncs refused(Refuse::Files);
        dialog.SaveConfig(wxT("kept.kbm"));
        EXPECT_EQ(1, refused.Count());
    }
    EXPECT_TRUE(ReportedUnsaved("kept.kbm")) << ErrorTexts();
    EXPECT_EQ(old, ReadFileBytes("kept.kbm"));
    EXPECT_EQ(entries, DirectoryEntries());  // no temporary file left behind
}

}  // namespace
