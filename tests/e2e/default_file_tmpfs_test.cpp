// The program as many users run it: the temporary folder on a tmpfs, another file system
// than the current directory's, and a "default.kbm" that holds only a few of the keys. At
// close the file holds all 61, its own lines where they were.
//
// The program runs in a process of its own (gtest re-runs this test binary for the one
// test), since wxWidgets starts once per process and the other end-to-end test starts it too.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "tests/e2e/closing_run.h"
#include "tests/e2e/mapping_text.h"
#include "tests/support/virtual_joystick.h"
#include "tests/support/work_directory.h"

namespace {

const char* const s_tmpfs = "/dev/shm";
const std::string s_padName = "Twin Axis Pad";

// The file's own lines: a comment, the pad, and button 0 typing "space".
const std::string s_fewKeys = "# my pad\r\njoystick=Twin Axis Pad\r\nbuttonmap0type=1\r\nbuttonmap0code=57\r\n";

// The file's lines where they were, then the keys it lacked in the order of a save.
std::string ExpectedText()
{
    SetUp setUp;
    setUp.joystick = s_padName;
    setUp.buttons[0] = {MAPPING_KEY, 57};
    std::istringstream all(MappingFileText(setUp));
    std::string text = s_fewKeys;
    for (std::string line; std::getline(all, line);)
        if (s_fewKeys.find(line + "\n") == std::string::npos)
            text += line + "\n";
    return text;
}

// Runs the program from start to close and ends the process: 0 when all went well, 1 with
// the problems on the standard error otherwise.
void RunTheProgramAndExit()
{
    struct stat work, tmpfs;
    WorkDirectory directory;
    if (stat(".", &work) != 0 || stat(s_tmpfs, &tmpfs) != 0 || work.st_dev == tmpfs.st_dev)
        std::fprintf(stderr, "note: %s is not another file system than the work directory here\n", s_tmpfs);
    setenv("TMPDIR", s_tmpfs, 1);
    std::ofstream("default.kbm", std::ios::binary) << s_fewKeys;
    VirtualJoystick::Spec spec;
    spec.name = s_padName;
    VirtualJoystick pad(spec);
    std::string problems = RunUntilClosed(s_padName);

    const std::string text = ReadFile("default.kbm");
    if (text != ExpectedText())
        problems += "\"default.kbm\" holds:\n" + text + "\ninstead of:\n" + ExpectedText();
    std::fputs(problems.c_str(), stderr);
    std::_Exit(problems.empty() ? 0 : 1);
}

TEST(DefaultFileDeathTest, IsSavedWholeAtCloseWithTheTemporaryFolderOnATmpfs)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunTheProgramAndExit(), testing::ExitedWithCode(0), "");
}

}  // namespace
