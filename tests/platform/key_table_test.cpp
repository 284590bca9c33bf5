// Every key of the keyboard, both ways through the X server: its scan code injected by the
// X11 backend arrives at a client window as that key, and the key pressed with XTest reads
// as its scan code on the DirectInput keyboard and as its virtual key in the keyboard
// state. Every other scan code types nothing and does not count as inserted, and every
// other key reads as nothing.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dinput.h"
#include "platform/queries.h"
#include "sysinput/sysinput.h"
#include "tests/platform/injection_fixture.h"
#include "tests/platform/keyboard_device.h"
#include <X11/XF86keysym.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {

using EventType = XClient::EventType;

// Windows virtual keys; letters and digits are their upper-case character.
enum : BYTE {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_KANA = 0x15, VK_ESCAPE = 0x1B,
    VK_CONVERT = 0x1C, VK_NONCONVERT = 0x1D, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
    VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
    VK_DOWN = 0x28, VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_LWIN = 0x5B,
    VK_RWIN = 0x5C, VK_APPS = 0x5D, VK_SLEEP = 0x5F, VK_NUMPAD0 = 0x60, VK_NUMPAD1,
    VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5, VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8,
    VK_NUMPAD9, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9,
    VK_F10, VK_F11, VK_F12, VK_F13, VK_F14, VK_F15, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
    VK_OEM_NEC_EQUAL = 0x92, VK_LSHIFT = 0xA0, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU,
    VK_RMENU, VK_BROWSER_BACK = 0xA6, VK_BROWSER_FORWARD, VK_BROWSER_REFRESH, VK_BROWSER_STOP,
    VK_BROWSER_SEARCH, VK_BROWSER_FAVORITES, VK_BROWSER_HOME, VK_VOLUME_MUTE = 0xAD,
    VK_VOLUME_DOWN, VK_VOLUME_UP, VK_MEDIA_NEXT_TRACK = 0xB0, VK_MEDIA_PREV_TRACK,
    VK_MEDIA_STOP, VK_MEDIA_PLAY_PAUSE, VK_LAUNCH_MAIL = 0xB4, VK_LAUNCH_MEDIA_SELECT,
    VK_LAUNCH_APP1, VK_LAUNCH_APP2, VK_OEM_1 = 0xBA, VK_OEM_PLUS, VK_OEM_COMMA, VK_OEM_MINUS,
    VK_OEM_PERIOD, VK_OEM_2, VK_OEM_3 = 0xC0, VK_ABNT_C1 = 0xC1, VK_ABNT_C2 = 0xC2,
    VK_OEM_4 = 0xDB, VK_OEM_5, VK_OEM_6, VK_OEM_7, VK_OEM_102 = 0xE2,
};

struct KeyEntry {
    WORD scanCode;
    const char* name;  // as the mapping buttons show it; nullptr where they show the code
    BYTE stateKey;     // what the keyboard state shows while the key is held, 0 for nothing
    // What the key gives on the first level of the X server's US keymap.
    KeySym keysym = NoSymbol;
    // The key by its XKB name, where the keysym does not tell it: the keymap leaves it
    // without a symbol, or gives its symbol to another key as well.
    const char* xkbKey = nullptr;
    WORD readsAs = 0;  // the code that the key reads back as, where it is not its own
};
void PrintTo(const KeyEntry& key, std::ostream* out)
{
    *out << "0x" << std::hex << key.scanCode << " \"" << (key.name ? key.name : "") << '"';
}

// A row with neither a keysym nor an XKB name is a named code that no key carries.
bool Typable(const KeyEntry& key) { return key.keysym != NoSymbol || key.xkbKey; }
WORD ReadsAs(const KeyEntry& key) { return key.readsAs ? key.readsAs : key.scanCode; }

// Every code that a key carries and every named one, written from the keys themselves, not
// from the backend's table. The keypad gives its navigation meaning on the first
// level (its digits need Num Lock), and an extended code is the second byte of a PC
// keyboard's E0-prefixed code plus 0x80: 0x90 is the previous-track key there, while the
// codes beside it belong to keyboards of NEC and the Japan AX standard that no PC has.
const KeyEntry s_keys[] = {
    {0x01, "escape", VK_ESCAPE, XK_Escape},
    {0x02, "1", '1', XK_1},
    {0x03, "2", '2', XK_2},
    {0x04, "3", '3', XK_3},
    {0x05, "4", '4', XK_4},
    {0x06, "5", '5', XK_5},
    {0x07, "6", '6', XK_6},
    {0x08, "7", '7', XK_7},
    {0x09, "8", '8', XK_8},
    {0x0A, "9", '9', XK_9},
    {0x0B, "0", '0', XK_0},
    {0x0C, "minus", VK_OEM_MINUS, XK_minus},
    {0x0D, "equals", VK_OEM_PLUS, XK_equal},
    {0x0E, "backspace", VK_BACK, XK_BackSpace},
    {0x0F, "tab", VK_TAB, XK_Tab},
    {0x10, "Q", 'Q', XK_q},
    {0x11, "W", 'W', XK_w},
    {0x12, "E", 'E', XK_e},
    {0x13, "R", 'R', XK_r},
    {0x14, "T", 'T', XK_t},
    {0x15, "Y", 'Y', XK_y},
    {0x16, "U", 'U', XK_u},
    {0x17, "I", 'I', XK_i},
    {0x18, "O", 'O', XK_o},
    {0x19, "P", 'P', XK_p},
    {0x1A, "lbracket", VK_OEM_4, XK_bracketleft},
    {0x1B, "rbracket", VK_OEM_6, XK_bracketright},
    {0x1C, "return", VK_RETURN, XK_Return},
    {0x1D, "left control", VK_LCONTROL, XK_Control_L},
    {0x1E, "A", 'A', XK_a},
    {0x1F, "S", 'S', XK_s},
    {0x20, "D", 'D', XK_d},
    {0x21, "F", 'F', XK_f},
    {0x22, "G", 'G', XK_g},
    {0x23, "H", 'H', XK_h},
    {0x24, "J", 'J', XK_j},
    {0x25, "K", 'K', XK_k},
    {0x26, "L", 'L', XK_l},
    {0x27, "semicolon", VK_OEM_1, XK_semicolon},
    {0x28, "apostrophe", VK_OEM_7, XK_apostrophe},
    {0x29, "grave", VK_OEM_3, XK_grave},
    {0x2A, "left shift", VK_LSHIFT, XK_Shift_L},
    {0x2B, "backslash", VK_OEM_5, XK_backslash},
    {0x2C, "Z", 'Z', XK_z},
    {0x2D, "X", 'X', XK_x},
    {0x2E, "C", 'C', XK_c},
    {0x2F, "V", 'V', XK_v},
    {0x30, "B", 'B', XK_b},
    {0x31, "N", 'N', XK_n},
    {0x32, "M", 'M', XK_m},
    {0x33, "comma", VK_OEM_COMMA, XK_comma},
    {0x34, "period", VK_OEM_PERIOD, XK_period},
    {0x35, "slash", VK_OEM_2, XK_slash},
    {0x36, "right shift", VK_RSHIFT, XK_Shift_R},
    {0x37, "numpadstar", VK_MULTIPLY, XK_KP_Multiply},
    {0x38, "left alt", VK_LMENU, XK_Alt_L},
    {0x39, "space", VK_SPACE, XK_space},
    {0x3A, "capslock", VK_CAPITAL, XK_Caps_Lock},
    {0x3B, "f1", VK_F1, XK_F1},
    {0x3C, "f2", VK_F2, XK_F2},
    {0x3D, "f3", VK_F3, XK_F3},
    {0x3E, "f4", VK_F4, XK_F4},
    {0x3F, "f5", VK_F5, XK_F5},
    {0x40, "f6", VK_F6, XK_F6},
    {0x41, "f7", VK_F7, XK_F7},
    {0x42, "f8", VK_F8, XK_F8},
    {0x43, "f9", VK_F9, XK_F9},
    {0x44, "f10", VK_F10, XK_F10},
    {0x45, "numlock", VK_NUMLOCK, XK_Num_Lock},
    {0x46, "scroll", VK_SCROLL, XK_Scroll_Lock},
    {0x47, "numpad7", VK_NUMPAD7, XK_KP_Home},
    {0x48, "numpad8", VK_NUMPAD8, XK_KP_Up},
    {0x49, "numpad9", VK_NUMPAD9, XK_KP_Prior},
    {0x4A, "numpadminus", VK_SUBTRACT, XK_KP_Subtract},
    {0x4B, "numpad4", VK_NUMPAD4, XK_KP_Left},
    {0x4C, "numpad5", VK_NUMPAD5, XK_KP_Begin},
    {0x4D, "numpad6", VK_NUMPAD6, XK_KP_Right},
    {0x4E, "numpadplus", VK_ADD, XK_KP_Add},
    {0x4F, "numpad1", VK_NUMPAD1, XK_KP_End},
    {0x50, "numpad2", VK_NUMPAD2, XK_KP_Down},
    {0x51, "numpad3", VK_NUMPAD3, XK_KP_Next},
    {0x52, "numpad0", VK_NUMPAD0, XK_KP_Insert},
    {0x53, "numpadperiod", VK_DECIMAL, XK_KP_Delete},
    // The key between the left shift and Z of the 102-key keyboard.
    {0x56, nullptr, VK_OEM_102, XK_less},
    {0x57, "f11", VK_F11, XK_F11},
    {0x58, "f12", VK_F12, XK_F12},
    // The evdev keymap gives the keys F13 to F15 launcher symbols, F13's also to another key.
    {0x64, "f13", VK_F13, XF86XK_Tools, "FK13"},
    {0x65, "f14", VK_F14, XF86XK_Launch5},
    {0x66, "f15", VK_F15, XF86XK_Launch6},
    // Keys of the Japanese keyboard and of the Brazilian one, which has the ro key as its /?
    // key and a "." key on the keypad beside the comma; the US keymap names ro, yen and the
    // keypad's comma key but gives the first two no symbol and the third a decimal sign.
    {0x70, "kana", VK_KANA, XK_Hiragana_Katakana},
    {0x73, nullptr, VK_ABNT_C1, NoSymbol, "AB11"},
    {0x79, "convert", VK_CONVERT, XK_Henkan_Mode},
    {0x7B, "noconvert", VK_NONCONVERT, XK_Muhenkan},
    {0x7D, "yen", VK_OEM_5, NoSymbol, "AE13"},
    {0x7E, nullptr, VK_ABNT_C2, XK_KP_Decimal},
    {0x8D, "numpadequals", VK_OEM_NEC_EQUAL, XK_KP_Equal},
    {0x90, "circumflex", VK_MEDIA_PREV_TRACK, XF86XK_AudioPrev},
    {0x91, "at", 0},
    {0x92, "colon", 0},
    {0x93, "underline", 0},
    {0x94, "kanji", 0},
    {0x95, "stop", 0},
    {0x96, "ax", 0},
    {0x97, "unlabeled", 0},
    {0x99, nullptr, VK_MEDIA_NEXT_TRACK, XF86XK_AudioNext},
    {0x9C, "numpadenter", VK_RETURN, XK_KP_Enter},
    {0x9D, "right control", VK_RCONTROL, XK_Control_R},
    {0xA0, nullptr, VK_VOLUME_MUTE, XF86XK_AudioMute},
    {0xA1, nullptr, VK_LAUNCH_APP2, XF86XK_Calculator},
    // The keymap gives the play symbol to three keys.
    {0xA2, nullptr, VK_MEDIA_PLAY_PAUSE, XF86XK_AudioPlay, "I172"},
    {0xA4, nullptr, VK_MEDIA_STOP, XF86XK_AudioStop},
    {0xAE, nullptr, VK_VOLUME_DOWN, XF86XK_AudioLowerVolume},
    {0xB0, nullptr, VK_VOLUME_UP, XF86XK_AudioRaiseVolume},
    {0xB2, nullptr, VK_BROWSER_HOME, XF86XK_HomePage},
    // NEC's keypad comma, which no PC has, types the PC's keypad comma key, 0x7E.
    {0xB3, "numpadcomma", VK_ABNT_C2, XK_KP_Decimal, nullptr, 0x7E},
    {0xB5, "numpadslash", VK_DIVIDE, XK_KP_Divide},
    // SysRq is the print-screen key; the keymap has one more print key.
    {0xB7, "sysrq", VK_SNAPSHOT, XK_Print, "PRSC"},
    {0xB8, "right alt", VK_RMENU, XK_Alt_R},
    {0xC5, "pause", VK_PAUSE, XK_Pause},
    {0xC7, "home", VK_HOME, XK_Home},
    {0xC8, "uparrow", VK_UP, XK_Up},
    {0xC9, "pgup", VK_PRIOR, XK_Prior},
    {0xCB, "leftarrow", VK_LEFT, XK_Left},
    {0xCD, "rightarrow", VK_RIGHT, XK_Right},
    {0xCF, "end", VK_END, XK_End},
    {0xD0, "downarrow", VK_DOWN, XK_Down},
    {0xD1, "pgdn", VK_NEXT, XK_Next},
    {0xD2, "insert", VK_INSERT, XK_Insert},
    {0xD3, "delete", VK_DELETE, XK_Delete},
    {0xDB, "left win", VK_LWIN, XK_Super_L},
    {0xDC, "right win", VK_RWIN, XK_Super_R},
    {0xDD, "apps", VK_APPS, XK_Menu},
    // Windows has no virtual key for power and wake.
    {0xDE, nullptr, 0, XF86XK_PowerOff},
    {0xDF, nullptr, VK_SLEEP, XF86XK_Sleep},
    {0xE3, nullptr, 0, XF86XK_WakeUp},
    // The browser and launcher keys, E0 65 to E0 6D. The keymap's stop key cancels, and
    // it gives that symbol and the mail symbol to another key each as well.
    {0xE5, nullptr, VK_BROWSER_SEARCH, XF86XK_Search},
    {0xE6, nullptr, VK_BROWSER_FAVORITES, XF86XK_Favorites},
    {0xE7, nullptr, VK_BROWSER_REFRESH, XF86XK_Reload},
    {0xE8, nullptr, VK_BROWSER_STOP, XK_Cancel, "STOP"},
    {0xE9, nullptr, VK_BROWSER_FORWARD, XF86XK_Forward},
    {0xEA, nullptr, VK_BROWSER_BACK, XF86XK_Back},
    {0xEB, nullptr, VK_LAUNCH_APP1, XF86XK_MyComputer},
    {0xEC, nullptr, VK_LAUNCH_MAIL, XF86XK_Mail, "I163"},
    {0xED, nullptr, VK_LAUNCH_MEDIA_SELECT, XF86XK_AudioMedia},
};

const KeyEntry* Find(int scanCode)
{
    for (const KeyEntry& key : s_keys)
        if (key.scanCode == scanCode)
            return &key;
    return nullptr;
}

// The names of the X server's keys by keycode, "" where a keycode has none.
std::vector<std::string> XkbKeyNames(Display* display)
{
    std::vector<std::string> names(256);
    XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
    if (!keyboard)
        return names;
    if (XkbGetNames(display, XkbKeyNamesMask, keyboard) == Success && keyboard->names)
        for (unsigned keycode = keyboard->min_key_code; keycode <= keyboard->max_key_code; ++keycode)
            names[keycode].assign(keyboard->names->keys[keycode].name,
                                  strnlen(keyboard->names->keys[keycode].name, XkbKeyNameLength));
    XkbFreeKeyboard(keyboard, 0, True);
    return names;
}

KeySym FirstLevel(Display* display, unsigned keycode)
{
    return XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), 0, 0);
}

std::string Describe(Display* display, unsigned keycode)
{
    const KeySym keysym = FirstLevel(display, keycode);
    return "keycode " + std::to_string(keycode) + " <" + XkbKeyNames(display)[keycode] + "> " +
           (keysym ? XKeysymToString(keysym) : "without a symbol");
}

// The key's X keycode, from the keymap alone: the key of its XKB name, or the one key whose
// first level gives its keysym. The key gives its keysym on the first level either way.
void FindKeycode(Display* display, const KeyEntry& key, unsigned* found)
{
    *found = 0;
    int minKeycode = 0, maxKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    const std::vector<std::string> names = XkbKeyNames(display);
    std::vector<unsigned> keycodes;
    for (unsigned keycode = minKeycode; keycode <= static_cast<unsigned>(maxKeycode); ++keycode)
        if (key.xkbKey ? names[keycode] == key.xkbKey : FirstLevel(display, keycode) == key.keysym)
            keycodes.push_back(keycode);
    ASSERT_EQ(1u, keycodes.size()) << "keys of " << (key.xkbKey ? key.xkbKey : XKeysymToString(key.keysym))
                                   << ": a keysym of several keys needs the key's XKB name";
    ASSERT_EQ(key.keysym, FirstLevel(display, keycodes[0])) << Describe(display, keycodes[0]);
    *found = keycodes[0];
}

std::string TestName(const testing::TestParamInfo<KeyEntry>& info)
{
    char code[8];
    std::snprintf(code, sizeof code, "x%02X", info.param.scanCode);
    std::string name = code;
    if (const char* c = info.param.name)
        for (name += '_'; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
    return name;
}

std::vector<KeyEntry> TypableKeys()
{
    std::vector<KeyEntry> keys;
    std::copy_if(std::begin(s_keys), std::end(s_keys), std::back_inserter(keys), Typable);
    return keys;
}

// The table holds exactly the codes that carry a name, under those names.
TEST(KeyTable, NamesAreThoseOfTheMappingButtons)
{
    int named = 0;
    for (int scanCode = 0; scanCode < 256; ++scanCode) {
        char name[32] = {};
        const bool hasName = SysInputKeyName(scanCode, name, sizeof name) == 1;
        const KeyEntry* key = Find(scanCode);
        named += hasName;
        EXPECT_EQ(hasName, key && key->name) << std::hex << "scan code 0x" << scanCode;
        if (hasName && key && key->name) {
            EXPECT_STREQ(key->name, name) << std::hex << "scan code 0x" << scanCode;
        }
    }
    EXPECT_EQ(121, named);
}

// Windows' scan-code table has the Brazilian keys on every layout, where the US one has
// none of the Japanese keys.
TEST(KeyTable, BrazilianKeysHaveVirtualKeysOnTheUsLayout)
{
    EXPECT_EQ(UINT{VK_ABNT_C1}, MapVirtualKeyA(0x73, MAPVK_VSC_TO_VK));
    EXPECT_EQ(UINT{VK_ABNT_C2}, MapVirtualKeyA(0x7E, MAPVK_VSC_TO_VK));
    EXPECT_EQ(0x73u, MapVirtualKeyA(VK_ABNT_C1, MAPVK_VK_TO_VSC));
    EXPECT_EQ(0x7Eu, MapVirtualKeyA(VK_ABNT_C2, MAPVK_VK_TO_VSC));
    for (UINT japanese : {0x70, 0x79, 0x7B, 0x7D})
        EXPECT_EQ(0u, MapVirtualKeyA(japanese, MAPVK_VSC_TO_VK)) << std::hex << japanese;
}

class TypedKey : public Injection, public testing::WithParamInterface<KeyEntry> {};

// Twice, so that the lock keys end as they began.
TEST_P(TypedKey, ArrivesAsItsKey)
{
    const KeyEntry& key = GetParam();
    Display* display = m_client.GetDisplay();
    unsigned keycode = 0;
    ASSERT_NO_FATAL_FAILURE(FindKeycode(display, key, &keycode));
    EXPECT_EQ(4u, Send({Key(key.scanCode, true), Key(key.scanCode, false),
                        Key(key.scanCode, true), Key(key.scanCode, false)}));
    // Once the server has handled the batch, a round trip brings everything it caused.
    XSync(X11Display(), False);
    XSync(display, False);
    const auto& events = m_client.Events();
    ASSERT_EQ(4u, events.size());
    const EventType types[] = {EventType::KeyDown, EventType::KeyUp, EventType::KeyDown, EventType::KeyUp};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(types[i], events[i].type);
        EXPECT_EQ(keycode, events[i].detail) << Describe(display, events[i].detail) << " arrived, not "
                                             << Describe(display, keycode);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedKey, testing::ValuesIn(TypableKeys()), TestName);

// Any other code: a space around it arrives alone, and only the space counts as inserted.
TEST_F(Injection, CodesWithoutAKeyTypeNothing)
{
    Display* display = m_client.GetDisplay();
    const unsigned space = XKeycode(XK_space);
    for (WORD scanCode = 0; scanCode < 256; ++scanCode) {
        const KeyEntry* key = Find(scanCode);
        if (key && Typable(*key))
            continue;
        EXPECT_EQ(2u, Send({Key(0x39, true), Key(scanCode, true), Key(scanCode, false),
                            Key(0x39, false)}))
            << std::hex << "scan code 0x" << scanCode;
        // Once the server has handled the batch, a round trip brings everything it caused.
        XSync(X11Display(), False);
        XSync(display, False);
        const auto& events = m_client.Events();
        ASSERT_EQ(2u, events.size()) << std::hex << "scan code 0x" << scanCode << " typed "
                                     << Describe(display, events.size() > 1 ? events[1].detail : 0);
        EXPECT_EQ(space, events[0].detail);
        EXPECT_EQ(space, events[1].detail);
        m_client.Clear();
    }
}

// The DirectInput keyboard and the keyboard state, read against a key pressed with XTest
// that is let go however the test ends.
class KeyboardReading : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CreateKeyboard(&m_directInput, &m_device));
        ASSERT_EQ(DI_OK, m_device->Acquire());
    }
    void TearDown() override
    {
        if (m_pressed)
            XTestKey(m_pressed, false);
        if (m_device)
            m_device->Release();
        if (m_directInput)
            m_directInput->Release();
    }

    // Pressed and let go twice, so that a lock key ends as it began; what the keyboard
    // reads while the key is down the first time, by scan code and by virtual key.
    void PressTwice(unsigned keycode, std::vector<int>* scanCodes, std::vector<int>* virtualKeys)
    {
        for (int time = 0; time < 2; ++time) {
            XTestKey(keycode, true);
            m_pressed = keycode;
            if (time == 0) {
                *scanCodes = Down();
                *virtualKeys = StateDown();
            }
            XTestKey(keycode, false);
            m_pressed = 0;
        }
    }

    std::vector<int> Down()
    {
        BYTE state[256];
        EXPECT_EQ(DI_OK, m_device->GetDeviceState(sizeof(state), state));
        return Pressed(state);
    }

    static std::vector<int> StateDown()
    {
        BYTE state[256];
        EXPECT_TRUE(GetKeyboardState(state));
        return Pressed(state);
    }

    static std::vector<int> Pressed(const BYTE* state)
    {
        std::vector<int> pressed;
        for (int code = 0; code < 256; ++code)
            if (state[code] & 0x80)
                pressed.push_back(code);
        return pressed;
    }

private:
    IDirectInputA* m_directInput = nullptr;
    IDirectInputDeviceA* m_device = nullptr;
    unsigned m_pressed = 0;
};

// The keyboard state shows a modifier by its side and as either side.
std::vector<int> StateOf(BYTE virtualKey)
{
    if (!virtualKey)
        return {};
    if (virtualKey >= VK_LSHIFT && virtualKey <= VK_RMENU)
        return {VK_SHIFT + (virtualKey - VK_LSHIFT) / 2, virtualKey};
    return {virtualKey};
}

class HeldKey : public KeyboardReading, public testing::WithParamInterface<KeyEntry> {};

TEST_P(HeldKey, ReadsAsItsScanCode)
{
    const KeyEntry& key = GetParam();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, display);
    unsigned keycode = 0;
    FindKeycode(display, key, &keycode);
    XCloseDisplay(display);
    ASSERT_NE(0u, keycode);
    std::vector<int> scanCodes, virtualKeys;
    PressTwice(keycode, &scanCodes, &virtualKeys);
    EXPECT_EQ(std::vector<int>{ReadsAs(key)}, scanCodes);
    EXPECT_EQ(StateOf(key.stateKey), virtualKeys);
    EXPECT_EQ(std::vector<int>(), Down());
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKey, testing::ValuesIn(TypableKeys()), TestName);

TEST_F(KeyboardReading, OtherKeysReadAsNothing)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, display);
    std::vector<unsigned> tableKeycodes;
    for (const KeyEntry& key : TypableKeys()) {
        unsigned keycode = 0;
        FindKeycode(display, key, &keycode);
        tableKeycodes.push_back(keycode);
    }
    int minKeycode = 0, maxKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    for (unsigned keycode = minKeycode; keycode <= static_cast<unsigned>(maxKeycode); ++keycode) {
        if (std::find(tableKeycodes.begin(), tableKeycodes.end(), keycode) != tableKeycodes.end())
            continue;
        std::vector<int> scanCodes, virtualKeys;
        PressTwice(keycode, &scanCodes, &virtualKeys);
        EXPECT_EQ(std::vector<int>(), scanCodes) << Describe(display, keycode);
        EXPECT_EQ(std::vector<int>(), virtualKeys) << Describe(display, keycode);
    }
    XCloseDisplay(display);
}

}  // namespace
