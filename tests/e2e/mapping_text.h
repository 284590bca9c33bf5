#pragma once
// The text of a whole mapping file, written as the program writes one from scratch: the 61
// keys in their order, key=value, every line ending with CR LF; and a file's bytes, to
// compare with it.

#include <string>

#include "mapper/mapper_dialog.h"

struct SetUp {
    std::string joystick;
    int axisChoice[2] = {0, 1};
    int control[2] = {0, 0};
    int invert[2] = {0, 0};
    int absolute[2] = {0, 0};
    int speed[2] = {40, 40};
    int deadzone[2] = {15, 15};
    Mapping buttons[16] = {};
    Mapping hat[8] = {};
};

std::string MappingFileText(const SetUp& setUp);

// The bytes of a file, "" when there is none.
std::string ReadFile(const std::string& path);
