/*
 * Builds the expected text of a configuration file and reads, writes and dates files for the file
 * tests. DefaultLines gives the lines of a fresh dialog, and StateLines reads the same keys, in
 * the same order, from a live dialog: thirteen settings, then a type and code pair for each of 16
 * buttons and 8 pov slots. Because the order matches, tests can edit a default list with SetValue
 * and compare it with a dialog's state. CrLf turns a list into file bytes. ModificationTime and
 * SetOldModificationTime let a test prove that a file was not rewritten.
 */
#include "tests/files/file_text.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <sys/time.h>
#include <wx/choice.h>

#include "mapper/mapper_dialog.h"
#include "platform/joystick.h"

// Only the joystick name varies. Every other value is the default a fresh dialog is expected to
// hold.
Lines DefaultLines(const std::string& joystickName)
{
    Lines lines = {
        "joystick=" + joystickName, "mousexaxischoice=0", "mouseyaxischoice=1",
        "controlmousex=0",          "controlmousey=0",    "invertmousex=0",
        "invertmousey=0",           "absmousex=0",        "absmousey=0",
        "mousexspeed=40",           "mousexdeadzone=15",  "mouseyspeed=40",
        "mouseydeadzone=15",
    };
    for (int i = 0; i < 16; ++i) {
        lines.push_back("buttonmap" + std::to_string(i) + "type=0");
        lines.push_back("buttonmap" + std::to_string(i) + "code=0");
    }
    for (int j = 0; j < 8; ++j) {
        lines.push_back("povmap" + std::to_string(j) + "type=0");
        lines.push_back("povmap" + std::to_string(j) + "code=0");
    }
    return lines;
}

void SetValue(Lines& lines, const std::string& key, const std::string& value)
{
    for (std::string& line : lines) {
        // Matching the key together with its "=" keeps a key from matching a longer key that
        // starts with it. Only the first matching line changes.
        if (line.compare(0, key.size() + 1, key + "=") == 0) {
            line = key + "=" + value;
            return;
        }
    }
    // A key with no line is a non-fatal failure, and the list is left unchanged.
    ADD_FAILURE() << "no line for " << key;
}

std::string CrLf(const Lines& lines)
{
    // Every line, including the last, ends in CRLF. An empty list gives an empty string.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string ReadFileBytes(const std::string& path)
{
    // Binary mode keeps the CR bytes. A missing file gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    // trunc replaces any earlier contents. A failed write stops only this helper, because ASSERT
    // in a void function only returns.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

long long ModificationTime(const std::string& path)
{
    struct stat status;
    // -1 means the file could not be read with stat, for example because it is missing.
    if (stat(path.c_str(), &status) != 0)
        return -1;
    // Nanosecond resolution lets a rewrite in the same second still show as a change.
    return status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec;
}

void SetOldModificationTime(const std::string& path)
{
    // Sets both access and modification time to a fixed moment far in the past. Any later write
    // then moves the time visibly.
    const struct timeval times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(0, utimes(path.c_str(), times)) << path;
}

Lines StateLines(const MapperDialog& dialog)
{
    const auto text = [](int value) { return std::to_string(value); };
    // Without a joystick the "joystick=" line has an empty name.
    const std::string name =
        dialog.m_joystick ? std::string(dialog.m_joystick->GetProductName().utf8_str()) : "";
    // The order must match DefaultLines so that lists from both can be compared line by line.
    Lines lines = {
        "joystick=" + name,
        "mousexaxischoice=" + text(dialog.m_choiceX->GetSelection()),
        "mouseyaxischoice=" + text(dialog.m_choiceY->GetSelection()),
        "controlmousex=" + text(dialog.m_control[0]),
        "controlmousey=" + text(dialog.m_control[1]),
        "invertmousex=" + text(dialog.m_invert[0]),
        "invertmousey=" + text(dialog.m_invert[1]),
        "absmousex=" + text(dialog.m_absolute[0]),
        "absmousey=" + text(dialog.m_absolute[1]),
        "mousexspeed=" + text(dialog.m_axis[0].speed),
        "mousexdeadzone=" + text(dialog.m_axis[0].deadzone),
        "mouseyspeed=" + text(dialog.m_axis[1].speed),
        "mouseydeadzone=" + text(dialog.m_axis[1].deadzone),
    };
    for (int i = 0; i < 16; ++i) {
        lines.push_back("buttonmap" + text(i) + "type=" + text(dialog.m_buttonMap[i].type));
        lines.push_back("buttonmap" + text(i) + "code=" + text(dialog.m_buttonMap[i].code));
    }
    for (int j = 0; j < 8; ++j) {
        lines.push_back("povmap" + text(j) + "type=" + text(dialog.m_hatMap[j].type));
        lines.push_back("povmap" + text(j) + "code=" + text(dialog.m_hatMap[j].code));
    }
    return lines;
}
