// What the user's permissions say: a file the user may not write, or may not read, and a
// folder the user may not write in are reported and left as they were, also when reached
// through a link. The saves run as an ordinary user, since root passes every permission.

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "mapper/ids.h"
#include "tests/files/file_text.h"
#include "tests/files/save_checks.h"
#include "tests/support/log_capture.h"
#include "tests/support/mapper_fixture.h"
#include "tests/support/ordinary_user.h"

namespace {

namespace fs = std::filesystem;

const char* const s_file = "shared/kept.kbm";

mode_t Mode(const char* path)
{
    struct stat status;
    return stat(path, &status) == 0 ? status.st_mode & 07777 : 0;
}

class PermissionTest : public MapperFixture {
protected:
    ~PermissionTest() override
    {
        // Back to what lets the work directory be removed and the file be read.
        chmod("shared", 0755);
        chmod(s_file, 0644);
    }

    // The ordinary user's folder "shared" with the mode given, holding the user's file
    // "kept.kbm" with its mode, as the dialog saved it; the set-up has changed since.
    MapperDialog& DialogWithASharedFile(mode_t fileMode, mode_t folderMode)
    {
        AttachPad();
        MapperDialog& dialog = OpenDialog();
        fs::create_directory("shared");
        dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 57);
        dialog.SaveConfig(wxString(s_file).wx_str());
        m_old = ReadFileBytes(s_file);
        GiveToOrdinaryUser("shared");
        GiveToOrdinaryUser(s_file);
        EXPECT_EQ(0, chmod(s_file, fileMode));
        EXPECT_EQ(0, chmod("shared", folderMode));
        m_entries = DirectoryEntries("shared");
        dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 58);
        return dialog;
    }

    // Saves the set-up to the path as the ordinary user; the errors that save logged.
    static std::string SaveAsOrdinaryUser(MapperDialog& dialog, const std::string& path)
    {
        return AsOrdinaryUser([&] {
            LogCapture::Instance().Clear();
            dialog.SaveConfig(wxString(path).wx_str());
            return ErrorTexts();
        });
    }

    // The file and its folder are as they were.
    void ExpectUntouched(mode_t fileMode)
    {
        EXPECT_EQ(fileMode, Mode(s_file));
        chmod(s_file, 0644);
        EXPECT_EQ(m_old, ReadFileBytes(s_file));
        EXPECT_EQ(m_entries, DirectoryEntries("shared"));  // no temporary file left behind
    }

    std::string m_old;
    std::vector<std::string> m_entries;
};

// Without this one the others could pass because the ordinary user can save nothing.
TEST_F(PermissionTest, AFileTheUserMayWriteIsReplaced)
{
    MapperDialog& dialog = DialogWithASharedFile(0640, 0755);
    EXPECT_EQ("", SaveAsOrdinaryUser(dialog, s_file));
    EXPECT_EQ(CrLf(StateLines(dialog)), ReadFileBytes(s_file));
    EXPECT_EQ(0640u, Mode(s_file));
}

TEST_F(PermissionTest, AFileTheUserMayNotWriteIsReportedAndKept)
{
    MapperDialog& dialog = DialogWithASharedFile(0444, 0755);
    const std::string errors = SaveAsOrdinaryUser(dialog, s_file);
    EXPECT_NE(std::string::npos, errors.find("The mapping file \"shared/kept.kbm\" could not be saved.\n")) << errors;
    EXPECT_NE(std::string::npos, errors.find("Permission denied")) << errors;
    ExpectUntouched(0444);
}

TEST_F(PermissionTest, ALinkToAFileTheUserMayNotWriteIsReportedAndBothAreKept)
{
    MapperDialog& dialog = DialogWithASharedFile(0444, 0755);
    fs::create_symlink("kept.kbm", "shared/link.kbm");
    m_entries = DirectoryEntries("shared");
    const std::string errors = SaveAsOrdinaryUser(dialog, "shared/link.kbm");
    EXPECT_NE(std::string::npos, errors.find("The mapping file \"shared/link.kbm\" could not be saved.\n")) << errors;
    EXPECT_TRUE(fs::is_symlink("shared/link.kbm"));
    ExpectUntouched(0444);
}

TEST_F(PermissionTest, AFolderTheUserMayNotWriteInIsReportedAndKept)
{
    MapperDialog& dialog = DialogWithASharedFile(0666, 0555);
    const std::string errors = SaveAsOrdinaryUser(dialog, s_file);
    EXPECT_NE(std::string::npos, errors.find("The mapping file \"shared/kept.kbm\" could not be saved.\n")) << errors;
    ExpectUntouched(0666);
}

TEST_F(PermissionTest, AFileTheUserMayNotReadIsNotReplaced)
{
    MapperDialog& dialog = DialogWithASharedFile(0200, 0755);
    // wxFileConfig says that it could not read the file and won't overwrite it.
    EXPECT_NE("", SaveAsOrdinaryUser(dialog, s_file));
    ExpectUntouched(0200);
}

}  // namespace
