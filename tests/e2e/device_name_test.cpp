// Pads named by whatever bytes a device gives: the characters that stand for single bytes
// in a mapping file's own lines (those for LF, CR, NUL, "[" and "="), the config's syntax,
// and bytes that are no strict UTF-8 (values past U+10FFFF, surrogates, overlong forms,
// bytes that begin nothing), each beside valid UTF-8. The program saves "default.kbm" at
// close with the name as the program reads it and the 61 keys, a line each; started again
// with another pad attached first, it finds the named pad by the file and brings every
// setting back, so that the close leaves the file as it was.
//
// Each run of the program needs a process of its own; the two share one work directory,
// which the child processes find through the environment.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <unistd.h>

#include "tests/e2e/closing_run.h"
#include "tests/e2e/mapping_text.h"
#include "tests/support/latin1.h"
#include "tests/support/virtual_joystick.h"

namespace {

namespace fs = std::filesystem;

const char* const s_directoryVariable = "TARNEL_DEVICE_NAME_TEST_DIRECTORY";
const std::string s_otherName = "Twin Axis Pad";

struct DeviceName {
    const char* test;
    std::string bytes;  // as the device gives them
    std::string read;   // the name's UTF-8 as the program reads it: the bytes, or Latin-1
};
void PrintTo(const DeviceName& name, std::ostream* out) { *out << name.test; }

DeviceName Text(const char* test, const std::string& bytes) { return {test, bytes, bytes}; }
DeviceName NoText(const char* test, const std::string& bytes) { return {test, bytes, Latin1AsUtf8(bytes)}; }

// U+10000A, U+10000D, U+100000, U+10005B and U+10003D: the stand-ins for LF, CR, NUL, "["
// and "=".
const std::string s_lineFeed = "\xf4\x80\x80\x8a";
const std::string s_return = "\xf4\x80\x80\x8d";
const std::string s_nul = "\xf4\x80\x80\x80";
const std::string s_bracket = "\xf4\x80\x81\x9b";
const std::string s_equals = "\xf4\x80\x80\xbd";

// Some settings away from the defaults, saved for the pad of this name.
std::string FileText(const std::string& padName)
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
void RunAndExit(const char* directory, const DeviceName& name, bool otherPadFirst)
{
    std::string problems;
    if (!directory || chdir(directory) != 0) {
        problems = "no work directory\n";
    } else {
        VirtualJoystick other(Named(s_otherName));
        if (!otherPadFirst)
            other.Detach();
        VirtualJoystick named(Named(name.bytes));
        problems = RunUntilClosed(name.read);
        const std::string text = ReadFile("default.kbm");
        if (text != FileText(name.read))
            problems += "\"default.kbm\" holds:\n" + text + "\ninstead of:\n" + FileText(name.read);
    }
    std::fputs(problems.c_str(), stderr);
    std::_Exit(problems.empty() ? 0 : 1);
}

class DeviceNameDeathTest : public testing::TestWithParam<DeviceName> {};

TEST_P(DeviceNameDeathTest, IsSavedAtCloseAndFindsItsPadAtTheNextStart)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Made once, in the test's own process: each child runs this body again up to its
    // death test.
    if (!std::getenv(s_directoryVariable)) {
        std::string pattern = fs::temp_directory_path().string() + "/tarnel-device-name-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        setenv(s_directoryVariable, pattern.c_str(), 1);
        // A file for no pad in particular: the first start keeps the one it finds.
        std::ofstream(pattern + "/default.kbm", std::ios::binary) << FileText("");
    }
    const char* directory = std::getenv(s_directoryVariable);

    EXPECT_EXIT(RunAndExit(directory, GetParam(), false), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(RunAndExit(directory, GetParam(), true), testing::ExitedWithCode(0), "");
    fs::remove_all(directory);
    unsetenv(s_directoryVariable);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DeviceNameDeathTest,
    testing::Values(
        Text("StandInCharacters", "Pad" + s_lineFeed + "[x]" + s_return + s_nul + s_bracket + "g" + s_equals + "=y"),
        NoText("PastTheLastCharacter", "Pad\xf4\x90\x80\x80 one \xc3\xa9" + s_lineFeed),
        NoText("EncodedSurrogates", "Pad\xed\xa0\x80 two \xed\xa0\xbd\xed\xb3\x8e \xe2\x98\x85" + s_bracket),
        NoText("OverlongForms", "Pad\xc0\xaf\xe0\x80\xaf\xf0\x80\x80\xaf \xc3\xa9" + s_equals),
        NoText("BytesThatBeginNothing", "Pad\xf5\x80\x80\x80\xfe\xff \xf0\x9f\x8e\xae" + s_return),
        NoText("LoneContinuationBytes", "Pad\x80\xbf[x]=y \xc3\xa9" + s_nul)),
    [](const testing::TestParamInfo<DeviceName>& info) { return info.param.test; });

}  // namespace
