// "default.kbm" in the current directory: loaded when the main dialog opens and written
// when it goes, both only while a joystick is open.

#include <gtest/gtest.h>
#include <wx/button.h>

#include "mapper/ids.h"
#include "tests/files/file_text.h"
#include "tests/support/mapper_fixture.h"

namespace {

// Each test builds its own state, writing "default.kbm" and attaching pads as needed before
// OpenDialog.
class DefaultFileTest : public MapperFixture {};

// The file is in place before the dialog opens, so its values must replace the defaults. Every
// line must then match the dialog's state, and button slot 2, at window offset 4, must show the
// label "Q".
TEST_F(DefaultFileTest, IsLoadedAtStartFromTheCurrentDirectory)
{
    Lines lines = DefaultLines("Twin Axis Pad");
    SetValue(lines, "buttonmap2type", "1");
    SetValue(lines, "buttonmap2code", "16");
    SetValue(lines, "mouseyspeed", "77");
    WriteFileBytes(WorkDirectory() + "/default.kbm", CrLf(lines));
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    EXPECT_EQ(lines, StateLines(dialog));
    EXPECT_EQ("Q", dialog.FindWindow(ID_BUTTON_MAP + 4)->GetLabel());
}

// Closing the dialog must write exactly its state lines, each ending in CRLF.
TEST_F(DefaultFileTest, IsWrittenAtCloseInTheCurrentDirectory)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    dialog.SetMapping(ID_HAT_MAP + 2, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_MIDDLE);
    const Lines state = StateLines(dialog);
    DestroyDialog();
    EXPECT_EQ(CrLf(state), ReadFileBytes(WorkDirectory() + "/default.kbm"));
}

// The old modification time makes any rewrite show up, even one that writes the same bytes.
// Without a joystick the file's mapping is not loaded, and the later SetMapping is not saved.
TEST_F(DefaultFileTest, WithoutAJoystickItIsNeitherLoadedNorWritten)
{
    Lines lines = DefaultLines("Twin Axis Pad");
    SetValue(lines, "buttonmap2type", "1");
    SetValue(lines, "buttonmap2code", "16");
    const std::string path = WorkDirectory() + "/default.kbm";
    WriteFileBytes(path, CrLf(lines));
    SetOldModificationTime(path);
    const long long old = ModificationTime(path);

    MapperDialog& dialog = OpenDialog();
    ASSERT_EQ(nullptr, dialog.m_joystick);
    EXPECT_EQ(MAPPING_NONE, dialog.m_buttonMap[2].type);
    dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 57);
    DestroyDialog();
    EXPECT_EQ(CrLf(lines), ReadFileBytes(path));
    EXPECT_EQ(old, ModificationTime(path));
}

}  // namespace
