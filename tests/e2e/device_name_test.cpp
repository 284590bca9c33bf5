// A pad whose name holds the characters that stand for single bytes in a mapping file's
// own lines (those for LF, CR, NUL, "[" and "="), with the config's syntax around them.
// The program saves "default.kbm" at close with the name as its UTF-8 and the 61 keys, a
// line each; started again with another pad attached first, it finds the named pad by the
// file and brings every setting back, so that the close leaves the file as it was.
//
// Each run of the program needs a process of its own; the two share one work directory,
// which the child processes find through the environment.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "tests/e2e/closing_run.h"
#include "tests/e2e/mapping_text.h"
#include "tests/support/virtual_joystick.h"

namespace {

namespace fs = std::filesystem;

const char* const s_directoryVariable = "TARNEL_DEVICE_NAME_TEST_DIRECTORY";
// "Pad" U+10000A "[x]" U+10000D U+100000 U+10005B "g" U+10003D "=y"
const std::string s_hostileName =
    "Pad\xf4\x80\x80\x8a[x]\xf4\x80\x80\x8d\xf4\x80\x80\x80\xf4\x80\x81\x9bg\xf4\x80\x80\xbd=y";
const std::string s_otherName = "Twin Axis Pad";

// Some settings away from the defaults, saved for the pad of this name.
std::string Text(const std::string& padName)
{
    SetUp setUp;
    setUp.joystick = padName;
    setUp.buttons[0] = {MAPPING_KEY, 57};
    setUp.hat[2] = {MAPPING_MOUSE_BUTTON, 1};
    setUp.speed[0] = 77;
    setUp.control[1] = 1;
    return MappingFileText(setUp);
}

VirtualJoystick::Spec Named(const std::string& name)
{
    VirtualJoystick::Spec spec;
    spec.name = name;
    return spec;
}

// Runs the program with the pads attached, in this order, and ends the process: 0 when all
// went well and "default.kbm" then holds the saved text, 1 with the problems otherwise.
void RunAndExit(const char* directory, bool otherPadFirst)
{
    std::string problems;
    if (!directory || chdir(directory) != 0) {
        problems = "no work directory\n";
    } else {
        VirtualJoystick other(Named(s_otherName));
        if (!otherPadFirst)
            other.Detach();
        VirtualJoystick named(Named(s_hostileName));
        problems = RunUntilClosed(s_hostileName);
        const std::string text = ReadFile("default.kbm");
        if (text != Text(s_hostileName))
            problems += "\"default.kbm\" holds:\n" + text + "\ninstead of:\n" + Text(s_hostileName);
    }
    std::fputs(problems.c_str(), stderr);
    std::_Exit(problems.empty() ? 0 : 1);
}

TEST(DeviceNameDeathTest, ANameOfStandInCharactersIsSavedAtCloseAndFindsItsPadAtTheNextStart)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Made once, in the test's own process: each child runs this body again up to its
    // death test.
    if (!std::getenv(s_directoryVariable)) {
        std::string pattern = fs::temp_directory_path().string() + "/tarnel-device-name-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        setenv(s_directoryVariable, pattern.c_str(), 1);
        // A file for no pad in particular: the first start keeps the one it finds.
        std::ofstream(pattern + "/default.kbm", std::ios::binary) << Text("");
    }
    const char* directory = std::getenv(s_directoryVariable);

    EXPECT_EXIT(RunAndExit(directory, false), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(RunAndExit(directory, true), testing::ExitedWithCode(0), "");
    fs::remove_all(directory);
    unsetenv(s_directoryVariable);
}

}  // namespace
