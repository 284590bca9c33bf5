/*
 * Builds the exact bytes a saved mapping file should hold for a SetUp. Each line is key=value
 * ending in CR LF, in a fixed order: 13 lines for the joystick and the two axes' settings, then a
 * type and code line for each of 16 buttons and 8 hat entries, 61 lines in all. ReadFile reads a
 * file back unchanged, so a comparison also sees the CRs.
 */
#include "tests/e2e/mapping_text.h"

#include <fstream>
#include <sstream>

namespace {

void Line(std::string& text, const std::string& key, const std::string& value)
{
    // Every line ends in CR LF, the line ending the comparison expects.
    text += key + "=" + value + "\r\n";
}

// Numbers are written as decimal text.
void Line(std::string& text, const std::string& key, int value) { Line(text, key, std::to_string(value)); }

}  // namespace

std::string MappingFileText(const SetUp& setUp)
{
    std::string text;
    Line(text, "joystick", setUp.joystick);
    Line(text, "mousexaxischoice", setUp.axisChoice[0]);
    Line(text, "mouseyaxischoice", setUp.axisChoice[1]);
    Line(text, "controlmousex", setUp.control[0]);
    Line(text, "controlmousey", setUp.control[1]);
    Line(text, "invertmousex", setUp.invert[0]);
    Line(text, "invertmousey", setUp.invert[1]);
    Line(text, "absmousex", setUp.absolute[0]);
    Line(text, "absmousey", setUp.absolute[1]);
    Line(text, "mousexspeed", setUp.speed[0]);
    Line(text, "mousexdeadzone", setUp.deadzone[0]);
    Line(text, "mouseyspeed", setUp.speed[1]);
    Line(text, "mouseydeadzone", setUp.deadzone[1]);
    for (int i = 0; i < 16; ++i) {
        // For example, i = 3 gives the lines "buttonmap3type" and "buttonmap3code".
        Line(text, "buttonmap" + std::to_string(i) + "type", setUp.buttons[i].type);
        Line(text, "buttonmap" + std::to_string(i) + "code", setUp.buttons[i].code);
    }
    for (int j = 0; j < 8; ++j) {
        Line(text, "povmap" + std::to_string(j) + "type", setUp.hat[j].type);
        Line(text, "povmap" + std::to_string(j) + "code", setUp.hat[j].code);
    }
    return text;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the CR bytes; a file that cannot be opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
