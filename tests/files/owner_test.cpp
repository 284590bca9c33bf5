// Who owns a replaced file, and its mode. Root's save keeps the owner, the group and the
// mode exactly; an ordinary user's save makes the file the user's and keeps its group when
// the user is in it; the set-user-ID, set-group-ID and sticky bits survive a save by the
// file's owner. Only root may give files away and run a save as another user.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "mapper/ids.h"
#include "tests/files/file_text.h"
#include "tests/files/save_checks.h"
#include "tests/support/log_capture.h"
#include "tests/support/mapper_fixture.h"
#include "tests/support/ordinary_user.h"

namespace {

// Numbers no account has, each its own, so that a uid taken for a gid shows.
const uid_t s_owner = 4321;
const gid_t s_group = 8765;
const gid_t s_otherGroup = 5432;
// The ordinary user who saves: "nobody" in its own group and in s_group.
const uid_t s_user = 65534;
const gid_t s_userGroup = 65534;

const char* const s_file = "shared/owned.kbm";

struct Ownership {
    const char* name;
    bool byRoot;  // the saver: root, or the ordinary user
    uid_t owner;  // the file's before the save
    gid_t group;
    mode_t mode;
    uid_t savedOwner;  // and after
    gid_t savedGroup;
};

void PrintTo(const Ownership& ownership, std::ostream* out) { *out << ownership.name; }

class OwnerTest : public MapperFixture, public testing::WithParamInterface<Ownership> {};

TEST_P(OwnerTest, IsKeptThroughASave)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const Ownership& o = GetParam();
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    ASSERT_EQ(0, mkdir("shared", 0777));
    ASSERT_EQ(0, chmod("shared", 0777));
    ASSERT_EQ(0, chmod(".", 0711));
    dialog.SaveConfig(wxString(s_file).wx_str());
    ASSERT_EQ(0, chown(s_file, o.owner, o.group));
    ASSERT_EQ(0, chmod(s_file, o.mode));
    dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 57);

    const auto save = [&] {
        LogCapture::Instance().Clear();
        dialog.SaveConfig(wxString(s_file).wx_str());
        return ErrorTexts();
    };
    EXPECT_EQ("", o.byRoot ? save() : AsUser(s_user, s_userGroup, {s_group}, save));

    struct stat status;
    ASSERT_EQ(0, stat(s_file, &status));
    EXPECT_EQ(o.savedOwner, status.st_uid);
    EXPECT_EQ(o.savedGroup, status.st_gid);
    EXPECT_EQ(o.mode, status.st_mode & 07777) << std::oct << (status.st_mode & 07777);
    EXPECT_EQ(CrLf(StateLines(dialog)), ReadFileBytes(s_file));
    EXPECT_EQ(std::vector<std::string>{"owned.kbm"}, DirectoryEntries("shared"));
}

// A change of owner clears the set-user-ID bit, and of a file the group may run the
// set-group-ID bit too.
INSTANTIATE_TEST_SUITE_P(
    Files, OwnerTest,
    testing::Values(Ownership{"RootKeepsAUsersFile", true, s_owner, s_group, 0640, s_owner, s_group},
                    Ownership{"RootKeepsSetUserId", true, s_owner, s_group, 04644, s_owner, s_group},
                    Ownership{"RootKeepsSetGroupId", true, s_owner, s_group, 02640, s_owner, s_group},
                    Ownership{"RootKeepsBothSetIdsOfAnExecutable", true, s_owner, s_group, 06755, s_owner, s_group},
                    Ownership{"RootKeepsTheStickyBit", true, s_owner, s_group, 01644, s_owner, s_group},
                    Ownership{"AMemberKeepsTheGroup", false, s_owner, s_group, 0664, s_user, s_group},
                    Ownership{"AMemberKeepsTheGroupOfAFileOnlyTheGroupShares", false, s_owner, s_group, 0660,
                              s_user, s_group},
                    Ownership{"ANonMemberGivesItsOwnGroup", false, s_owner, s_otherGroup, 0666, s_user,
                              s_userGroup},
                    Ownership{"TheOwnerKeepsSetUserId", false, s_user, s_group, 04644, s_user, s_group},
                    Ownership{"TheOwnerKeepsSetGroupId", false, s_user, s_group, 02660, s_user, s_group},
                    Ownership{"TheOwnerKeepsBothSetIdsOfAnExecutable", false, s_user, s_group, 06770, s_user,
                              s_group},
                    Ownership{"TheOwnerKeepsTheStickyBit", false, s_user, s_userGroup, 01644, s_user,
                              s_userGroup}),
    [](const testing::TestParamInfo<Ownership>& info) { return info.param.name; });

}  // namespace
