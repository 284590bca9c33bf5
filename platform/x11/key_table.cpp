#include "platform/x11/key_table.h"

#include <cstddef>
#include <iterator>

namespace {

// Windows virtual keys. Letters and digits are their upper-case ASCII character.
enum : unsigned {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D,
    VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14,
    VK_KANA = 0x15, VK_ESCAPE = 0x1B, VK_CONVERT = 0x1C, VK_NONCONVERT = 0x1D,
    VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
    VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D, VK_SLEEP = 0x5F,
    VK_NUMPAD0 = 0x60, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5,
    VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9,
    VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F,
    VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11,
    VK_F12, VK_F13, VK_F14, VK_F15,
    VK_NUMLOCK = 0x90, VK_OEM_NEC_EQUAL = 0x92, VK_SCROLL = 0x91,
    VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3,
    VK_LMENU = 0xA4, VK_RMENU = 0xA5, VK_BROWSER_BACK = 0xA6, VK_BROWSER_FORWARD = 0xA7,
    VK_BROWSER_REFRESH = 0xA8, VK_BROWSER_STOP = 0xA9, VK_BROWSER_SEARCH = 0xAA,
    VK_BROWSER_FAVORITES = 0xAB, VK_BROWSER_HOME = 0xAC, VK_VOLUME_MUTE = 0xAD,
    VK_VOLUME_DOWN = 0xAE, VK_VOLUME_UP = 0xAF, VK_MEDIA_NEXT_TRACK = 0xB0,
    VK_MEDIA_PREV_TRACK = 0xB1, VK_MEDIA_STOP = 0xB2, VK_MEDIA_PLAY_PAUSE = 0xB3,
    VK_LAUNCH_MAIL = 0xB4, VK_LAUNCH_MEDIA_SELECT = 0xB5, VK_LAUNCH_APP1 = 0xB6,
    VK_LAUNCH_APP2 = 0xB7,
    VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_ABNT_C1 = 0xC1, VK_ABNT_C2 = 0xC2,
    VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE, VK_OEM_102 = 0xE2,
};

struct Key {
    unsigned scanCode;    // DirectInput
    unsigned linuxKey;    // <linux/input-event-codes.h>
    unsigned stateKey;    // virtual key in the keyboard state
};

// Every key that a DirectInput scan code names and a Linux key exists for: the key is the
// one that sends the code's set-1 code on a PC keyboard, as Linux's PS/2 keyboard driver
// names it. An extended DirectInput code is the second byte of the key's E0-prefixed set-1
// code plus 0x80, so the media keys sit among the Japanese ones: 0x90 is the previous-track
// key, and E0 65 to E0 6D are the browser and launcher keys 0xE5 to 0xED. The codes 0x91 to
// 0x97 name keys of NEC's and the Japan AX keyboards that no PC keyboard has, and Linux's
// stop key is the browser's stop key of the PC, 0xE8. 0x73 is the Japanese ro key, which
// Brazilian keyboards have as their /? key, and 0x7E the Brazilian keypad's "." key, which
// Linux calls the keypad comma.
constexpr Key s_keys[] = {
    {0x01, 1, VK_ESCAPE},       {0x02, 2, '1'},           {0x03, 3, '2'},
    {0x04, 4, '3'},             {0x05, 5, '4'},           {0x06, 6, '5'},
    {0x07, 7, '6'},             {0x08, 8, '7'},           {0x09, 9, '8'},
    {0x0A, 10, '9'},            {0x0B, 11, '0'},          {0x0C, 12, VK_OEM_MINUS},
    {0x0D, 13, VK_OEM_PLUS},    {0x0E, 14, VK_BACK},      {0x0F, 15, VK_TAB},
    {0x10, 16, 'Q'},            {0x11, 17, 'W'},          {0x12, 18, 'E'},
    {0x13, 19, 'R'},            {0x14, 20, 'T'},          {0x15, 21, 'Y'},
    {0x16, 22, 'U'},            {0x17, 23, 'I'},          {0x18, 24, 'O'},
    {0x19, 25, 'P'},            {0x1A, 26, VK_OEM_4},     {0x1B, 27, VK_OEM_6},
    {0x1C, 28, VK_RETURN},      {0x1D, 29, VK_LCONTROL},  {0x1E, 30, 'A'},
    {0x1F, 31, 'S'},            {0x20, 32, 'D'},          {0x21, 33, 'F'},
    {0x22, 34, 'G'},            {0x23, 35, 'H'},          {0x24, 36, 'J'},
    {0x25, 37, 'K'},            {0x26, 38, 'L'},          {0x27, 39, VK_OEM_1},
    {0x28, 40, VK_OEM_7},       {0x29, 41, VK_OEM_3},     {0x2A, 42, VK_LSHIFT},
    {0x2B, 43, VK_OEM_5},       {0x2C, 44, 'Z'},          {0x2D, 45, 'X'},
    {0x2E, 46, 'C'},            {0x2F, 47, 'V'},          {0x30, 48, 'B'},
    {0x31, 49, 'N'},            {0x32, 50, 'M'},          {0x33, 51, VK_OEM_COMMA},
    {0x34, 52, VK_OEM_PERIOD},  {0x35, 53, VK_OEM_2},     {0x36, 54, VK_RSHIFT},
    {0x37, 55, VK_MULTIPLY},    {0x38, 56, VK_LMENU},     {0x39, 57, VK_SPACE},
    {0x3A, 58, VK_CAPITAL},     {0x3B, 59, VK_F1},        {0x3C, 60, VK_F2},
    {0x3D, 61, VK_F3},          {0x3E, 62, VK_F4},        {0x3F, 63, VK_F5},
    {0x40, 64, VK_F6},          {0x41, 65, VK_F7},        {0x42, 66, VK_F8},
    {0x43, 67, VK_F9},          {0x44, 68, VK_F10},       {0x45, 69, VK_NUMLOCK},
    {0x46, 70, VK_SCROLL},      {0x47, 71, VK_NUMPAD7},   {0x48, 72, VK_NUMPAD8},
    {0x49, 73, VK_NUMPAD9},     {0x4A, 74, VK_SUBTRACT},  {0x4B, 75, VK_NUMPAD4},
    {0x4C, 76, VK_NUMPAD5},     {0x4D, 77, VK_NUMPAD6},   {0x4E, 78, VK_ADD},
    {0x4F, 79, VK_NUMPAD1},     {0x50, 80, VK_NUMPAD2},   {0x51, 81, VK_NUMPAD3},
    {0x52, 82, VK_NUMPAD0},     {0x53, 83, VK_DECIMAL},   {0x56, 86, VK_OEM_102},
    {0x57, 87, VK_F11},         {0x58, 88, VK_F12},       {0x64, 183, VK_F13},
    {0x65, 184, VK_F14},        {0x66, 185, VK_F15},      {0x70, 93, VK_KANA},
    {0x73, 89, VK_ABNT_C1},     {0x79, 92, VK_CONVERT},   {0x7B, 94, VK_NONCONVERT},
    {0x7D, 124, VK_OEM_5},      {0x7E, 121, VK_ABNT_C2},
    {0x8D, 117, VK_OEM_NEC_EQUAL}, {0x90, 165, VK_MEDIA_PREV_TRACK},
    {0x99, 163, VK_MEDIA_NEXT_TRACK}, {0x9C, 96, VK_RETURN},
    {0x9D, 97, VK_RCONTROL},    {0xA0, 113, VK_VOLUME_MUTE}, {0xA1, 140, VK_LAUNCH_APP2},
    {0xA2, 164, VK_MEDIA_PLAY_PAUSE}, {0xA4, 166, VK_MEDIA_STOP}, {0xAE, 114, VK_VOLUME_DOWN},
    {0xB0, 115, VK_VOLUME_UP},  {0xB2, 172, VK_BROWSER_HOME}, {0xB5, 98, VK_DIVIDE},
    {0xB7, 99, VK_SNAPSHOT},    {0xB8, 100, VK_RMENU},    {0xC5, 119, VK_PAUSE},
    {0xC7, 102, VK_HOME},       {0xC8, 103, VK_UP},       {0xC9, 104, VK_PRIOR},
    {0xCB, 105, VK_LEFT},       {0xCD, 106, VK_RIGHT},    {0xCF, 107, VK_END},
    {0xD0, 108, VK_DOWN},       {0xD1, 109, VK_NEXT},     {0xD2, 110, VK_INSERT},
    {0xD3, 111, VK_DELETE},     {0xDB, 125, VK_LWIN},     {0xDC, 126, VK_RWIN},
    {0xDD, 127, VK_APPS},       {0xDE, 116, 0},           {0xDF, 142, VK_SLEEP},
    {0xE3, 143, 0},             {0xE5, 217, VK_BROWSER_SEARCH},
    {0xE6, 156, VK_BROWSER_FAVORITES}, {0xE7, 173, VK_BROWSER_REFRESH},
    {0xE8, 128, VK_BROWSER_STOP}, {0xE9, 159, VK_BROWSER_FORWARD}, {0xEA, 158, VK_BROWSER_BACK},
    {0xEB, 157, VK_LAUNCH_APP1}, {0xEC, 155, VK_LAUNCH_MAIL}, {0xED, 226, VK_LAUNCH_MEDIA_SELECT},
};

// A key held down has to read back as one scan code, whatever the table's order.
constexpr bool EachLinuxKeyOnce()
{
    for (std::size_t i = 0; i < std::size(s_keys); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (s_keys[i].linuxKey == s_keys[j].linuxKey)
                return false;
    return true;
}
static_assert(EachLinuxKeyOnce(), "a Linux key of two scan codes belongs in s_typedOnly");

// Codes that type a key which reads back as another code. NEC's keypad comma, 0xB3, is on
// no PC keyboard, yet mappings that hold "numpadcomma" type with it: it types the keypad
// comma of the PC, which is 0x7E when pressed.
struct TypedKey {
    unsigned scanCode;
    unsigned linuxKey;
};
const TypedKey s_typedOnly[] = {{0xB3, 121}};

const Key* FindByScanCode(unsigned scanCode)
{
    for (const Key& key : s_keys)
        if (key.scanCode == scanCode)
            return &key;
    return nullptr;
}

// Where MAPVK_VSC_TO_VK differs from the keyboard state's virtual key.
struct Translation {
    unsigned scanCode;
    unsigned virtualKey;
};
const Translation s_scanCodeToVirtualKey[] = {
    {0x1D, VK_CONTROL}, {0x2A, VK_SHIFT}, {0x36, VK_SHIFT}, {0x38, VK_MENU},
    {0x47, VK_HOME},    {0x48, VK_UP},    {0x49, VK_PRIOR}, {0x4B, VK_LEFT},
    {0x4C, VK_CLEAR},   {0x4D, VK_RIGHT}, {0x4F, VK_END},   {0x50, VK_DOWN},
    {0x51, VK_NEXT},    {0x52, VK_INSERT}, {0x53, VK_DELETE}, {0x54, VK_SNAPSHOT},
};

// The US layout has no keys of the Japanese keyboard.
bool IsJapanese(unsigned scanCode)
{
    return scanCode == 0x70 || scanCode == 0x79 || scanCode == 0x7B || scanCode == 0x7D;
}

// Virtual keys that MAPVK_VSC_TO_VK never gives, with the scan code of their key.
const Translation s_virtualKeyToScanCode[] = {
    {0x2A, VK_LSHIFT},   {0x36, VK_RSHIFT},   {0x1D, VK_LCONTROL}, {0x1D, VK_RCONTROL},
    {0x38, VK_LMENU},    {0x38, VK_RMENU},    {0x52, VK_NUMPAD0},  {0x4F, VK_NUMPAD1},
    {0x50, VK_NUMPAD2},  {0x51, VK_NUMPAD3},  {0x4B, VK_NUMPAD4},  {0x4C, VK_NUMPAD5},
    {0x4D, VK_NUMPAD6},  {0x47, VK_NUMPAD7},  {0x48, VK_NUMPAD8},  {0x49, VK_NUMPAD9},
    {0x53, VK_DECIMAL},  {0x35, VK_DIVIDE},   {0x5B, VK_LWIN},     {0x5C, VK_RWIN},
    {0x5D, VK_APPS},     {0x45, VK_PAUSE},
};

}  // namespace

unsigned LinuxKeyOfScanCode(unsigned scanCode)
{
    if (const Key* key = FindByScanCode(scanCode))
        return key->linuxKey;
    for (const TypedKey& key : s_typedOnly)
        if (key.scanCode == scanCode)
            return key.linuxKey;
    return 0;
}

unsigned ScanCodeOfLinuxKey(unsigned linuxKey)
{
    for (const Key& key : s_keys)
        if (key.linuxKey == linuxKey)
            return key.scanCode;
    return 0;
}

unsigned StateVirtualKeyOfScanCode(unsigned scanCode)
{
    const Key* key = FindByScanCode(scanCode);
    return key ? key->stateKey : 0;
}

unsigned VirtualKeyOfScanCode(unsigned scanCode)
{
    if (scanCode >= 0x80 || IsJapanese(scanCode))
        return 0;
    for (const Translation& translation : s_scanCodeToVirtualKey)
        if (translation.scanCode == scanCode)
            return translation.virtualKey;
    return StateVirtualKeyOfScanCode(scanCode);
}

unsigned ScanCodeOfVirtualKey(unsigned virtualKey)
{
    if (virtualKey == 0)
        return 0;
    for (const Translation& translation : s_virtualKeyToScanCode)
        if (translation.virtualKey == virtualKey)
            return translation.scanCode;
    for (unsigned scanCode = 1; scanCode < 0x80; ++scanCode)
        if (VirtualKeyOfScanCode(scanCode) == virtualKey)
            return scanCode;
    return 0;
}
