// The names of scan codes, as the mapping buttons show them.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "sysinput/sysinput.h"

namespace {

struct KeyName {
    int scanCode;
    const char* name;
};

const KeyName c_keyNames[] = {
    {0x01, "escape"}, {0x02, "1"}, {0x03, "2"}, {0x04, "3"}, {0x05, "4"}, {0x06, "5"},
    {0x07, "6"}, {0x08, "7"}, {0x09, "8"}, {0x0A, "9"}, {0x0B, "0"}, {0x0C, "minus"},
    {0x0D, "equals"}, {0x0E, "backspace"}, {0x0F, "tab"}, {0x10, "Q"}, {0x11, "W"},
    {0x12, "E"}, {0x13, "R"}, {0x14, "T"}, {0x15, "Y"}, {0x16, "U"}, {0x17, "I"},
    {0x18, "O"}, {0x19, "P"}, {0x1A, "lbracket"}, {0x1B, "rbracket"}, {0x1C, "return"},
    {0x1D, "left control"}, {0x1E, "A"}, {0x1F, "S"}, {0x20, "D"}, {0x21, "F"},
    {0x22, "G"}, {0x23, "H"}, {0x24, "J"}, {0x25, "K"}, {0x26, "L"}, {0x27, "semicolon"},
    {0x28, "apostrophe"}, {0x29, "grave"}, {0x2A, "left shift"}, {0x2B, "backslash"},
    {0x2C, "Z"}, {0x2D, "X"}, {0x2E, "C"}, {0x2F, "V"}, {0x30, "B"}, {0x31, "N"},
    {0x32, "M"}, {0x33, "comma"}, {0x34, "period"}, {0x35, "slash"}, {0x36, "right shift"},
    {0x37, "numpadstar"}, {0x38, "left alt"}, {0x39, "space"}, {0x3A, "capslock"},
    {0x3B, "f1"}, {0x3C, "f2"}, {0x3D, "f3"}, {0x3E, "f4"}, {0x3F, "f5"}, {0x40, "f6"},
    {0x41, "f7"}, {0x42, "f8"}, {0x43, "f9"}, {0x44, "f10"}, {0x45, "numlock"},
    {0x46, "scroll"}, {0x47, "numpad7"}, {0x48, "numpad8"}, {0x49, "numpad9"},
    {0x4A, "numpadminus"}, {0x4B, "numpad4"}, {0x4C, "numpad5"}, {0x4D, "numpad6"},
    {0x4E, "numpadplus"}, {0x4F, "numpad1"}, {0x50, "numpad2"}, {0x51, "numpad3"},
    {0x52, "numpad0"}, {0x53, "numpadperiod"}, {0x57, "f11"}, {0x58, "f12"}, {0x64, "f13"},
    {0x65, "f14"}, {0x66, "f15"}, {0x70, "kana"}, {0x79, "convert"}, {0x7B, "noconvert"},
    {0x7D, "yen"}, {0x8D, "numpadequals"}, {0x90, "circumflex"}, {0x91, "at"},
    {0x92, "colon"}, {0x93, "underline"}, {0x94, "kanji"}, {0x95, "stop"}, {0x96, "ax"},
    {0x97, "unlabeled"}, {0x9C, "numpadenter"}, {0x9D, "right control"},
    {0xB3, "numpadcomma"}, {0xB5, "numpadslash"}, {0xB7, "sysrq"}, {0xB8, "right alt"},
    {0xC5, "pause"}, {0xC7, "home"}, {0xC8, "uparrow"}, {0xC9, "pgup"}, {0xCB, "leftarrow"},
    {0xCD, "rightarrow"}, {0xCF, "end"}, {0xD0, "downarrow"}, {0xD1, "pgdn"},
    {0xD2, "insert"}, {0xD3, "delete"}, {0xDB, "left win"}, {0xDC, "right win"},
    {0xDD, "apps"},
};

const char* NameOf(int scanCode)
{
    for (const KeyName& key : c_keyNames)
        if (key.scanCode == scanCode)
            return key.name;
    return nullptr;
}

}  // namespace

int SysInputKeyName(int scanCode, char* buffer, int length)
{
    if (const char* name = NameOf(scanCode)) {
        if (length > 0)
            std::strncpy(buffer, name, static_cast<size_t>(length));
        return 1;
    }
    // The bracketed form keeps to the buffer like a name does: at most length bytes, and
    // no terminator when it does not fit. "[ffffffff]" and its terminator take 11.
    char text[12];
    const int written = std::snprintf(text, sizeof text, "[%x]", static_cast<unsigned>(scanCode));
    if (length > 0)
        std::memcpy(buffer, text, static_cast<size_t>(std::min(written + 1, length)));
    return 0;
}
