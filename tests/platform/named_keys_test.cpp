// Every named scan code, injected through the X11 backend: the key that a client window
// receives is that key, or, for a code that no key of the X keyboard carries, nothing
// arrives and the record does not count as inserted.

#include <array>
#include <cctype>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "sysinput/sysinput.h"
#include "tests/platform/injection_fixture.h"
#include <X11/XF86keysym.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {

using EventType = XClient::EventType;

struct NamedKey {
    const char* name;  // as the mapping buttons show it
    WORD scanCode;
    // What the key gives on the first level of the X server's US keymap; NoSymbol with
    // xkbKey for a key that this keymap leaves without a symbol, and NoSymbol without one
    // for a code that no key carries.
    KeySym keysym;
    const char* xkbKey;
};

NamedKey Sym(const char* name, WORD scanCode, KeySym keysym) { return {name, scanCode, keysym, nullptr}; }
NamedKey Unlabelled(const char* name, WORD scanCode, const char* xkbKey) { return {name, scanCode, NoSymbol, xkbKey}; }
NamedKey NoKey(const char* name, WORD scanCode) { return {name, scanCode, NoSymbol, nullptr}; }
void PrintTo(const NamedKey& key, std::ostream* out)
{
    *out << '"' << key.name << "\" (0x" << std::hex << key.scanCode << ")";
}

bool Injectable(const NamedKey& key) { return key.keysym != NoSymbol || key.xkbKey; }

// Written from the keys themselves. The keypad gives its navigation meaning on the first
// level (its digits need Num Lock), and an extended code is the second byte of a PC
// keyboard's E0-prefixed code plus 0x80: 0x90 is the previous-track key there, while the
// codes beside it belong to keyboards of NEC and the Japan AX standard that no PC has.
const NamedKey s_namedKeys[] = {
    Sym("escape", 0x01, XK_Escape),           Sym("1", 0x02, XK_1),
    Sym("2", 0x03, XK_2),                     Sym("3", 0x04, XK_3),
    Sym("4", 0x05, XK_4),                     Sym("5", 0x06, XK_5),
    Sym("6", 0x07, XK_6),                     Sym("7", 0x08, XK_7),
    Sym("8", 0x09, XK_8),                     Sym("9", 0x0A, XK_9),
    Sym("0", 0x0B, XK_0),                     Sym("minus", 0x0C, XK_minus),
    Sym("equals", 0x0D, XK_equal),            Sym("backspace", 0x0E, XK_BackSpace),
    Sym("tab", 0x0F, XK_Tab),                 Sym("Q", 0x10, XK_q),
    Sym("W", 0x11, XK_w),                     Sym("E", 0x12, XK_e),
    Sym("R", 0x13, XK_r),                     Sym("T", 0x14, XK_t),
    Sym("Y", 0x15, XK_y),                     Sym("U", 0x16, XK_u),
    Sym("I", 0x17, XK_i),                     Sym("O", 0x18, XK_o),
    Sym("P", 0x19, XK_p),                     Sym("lbracket", 0x1A, XK_bracketleft),
    Sym("rbracket", 0x1B, XK_bracketright),   Sym("return", 0x1C, XK_Return),
    Sym("left control", 0x1D, XK_Control_L),  Sym("A", 0x1E, XK_a),
    Sym("S", 0x1F, XK_s),                     Sym("D", 0x20, XK_d),
    Sym("F", 0x21, XK_f),                     Sym("G", 0x22, XK_g),
    Sym("H", 0x23, XK_h),                     Sym("J", 0x24, XK_j),
    Sym("K", 0x25, XK_k),                     Sym("L", 0x26, XK_l),
    Sym("semicolon", 0x27, XK_semicolon),     Sym("apostrophe", 0x28, XK_apostrophe),
    Sym("grave", 0x29, XK_grave),             Sym("left shift", 0x2A, XK_Shift_L),
    Sym("backslash", 0x2B, XK_backslash),     Sym("Z", 0x2C, XK_z),
    Sym("X", 0x2D, XK_x),                     Sym("C", 0x2E, XK_c),
    Sym("V", 0x2F, XK_v),                     Sym("B", 0x30, XK_b),
    Sym("N", 0x31, XK_n),                     Sym("M", 0x32, XK_m),
    Sym("comma", 0x33, XK_comma),             Sym("period", 0x34, XK_period),
    Sym("slash", 0x35, XK_slash),             Sym("right shift", 0x36, XK_Shift_R),
    Sym("numpadstar", 0x37, XK_KP_Multiply),  Sym("left alt", 0x38, XK_Alt_L),
    Sym("space", 0x39, XK_space),             Sym("capslock", 0x3A, XK_Caps_Lock),
    Sym("f1", 0x3B, XK_F1),                   Sym("f2", 0x3C, XK_F2),
    Sym("f3", 0x3D, XK_F3),                   Sym("f4", 0x3E, XK_F4),
    Sym("f5", 0x3F, XK_F5),                   Sym("f6", 0x40, XK_F6),
    Sym("f7", 0x41, XK_F7),                   Sym("f8", 0x42, XK_F8),
    Sym("f9", 0x43, XK_F9),                   Sym("f10", 0x44, XK_F10),
    Sym("numlock", 0x45, XK_Num_Lock),        Sym("scroll", 0x46, XK_Scroll_Lock),
    Sym("numpad7", 0x47, XK_KP_Home),         Sym("numpad8", 0x48, XK_KP_Up),
    Sym("numpad9", 0x49, XK_KP_Prior),        Sym("numpadminus", 0x4A, XK_KP_Subtract),
    Sym("numpad4", 0x4B, XK_KP_Left),         Sym("numpad5", 0x4C, XK_KP_Begin),
    Sym("numpad6", 0x4D, XK_KP_Right),        Sym("numpadplus", 0x4E, XK_KP_Add),
    Sym("numpad1", 0x4F, XK_KP_End),          Sym("numpad2", 0x50, XK_KP_Down),
    Sym("numpad3", 0x51, XK_KP_Next),         Sym("numpad0", 0x52, XK_KP_Insert),
    Sym("numpadperiod", 0x53, XK_KP_Delete),  Sym("f11", 0x57, XK_F11),
    Sym("f12", 0x58, XK_F12),
    // The evdev keymap gives the keys F13 to F15 launcher symbols.
    Sym("f13", 0x64, XF86XK_Tools),           Sym("f14", 0x65, XF86XK_Launch5),
    Sym("f15", 0x66, XF86XK_Launch6),
    // Keys of the Japanese keyboard; the US keymap names the yen key but gives it no symbol.
    Sym("kana", 0x70, XK_Hiragana_Katakana),  Sym("convert", 0x79, XK_Henkan_Mode),
    Sym("noconvert", 0x7B, XK_Muhenkan),      Unlabelled("yen", 0x7D, "AE13"),
    Sym("numpadequals", 0x8D, XK_KP_Equal),   Sym("circumflex", 0x90, XF86XK_AudioPrev),
    NoKey("at", 0x91),                        NoKey("colon", 0x92),
    NoKey("underline", 0x93),                 NoKey("kanji", 0x94),
    NoKey("stop", 0x95),                      NoKey("ax", 0x96),
    NoKey("unlabeled", 0x97),                 Sym("numpadenter", 0x9C, XK_KP_Enter),
    Sym("right control", 0x9D, XK_Control_R),
    // The US keymap types the keypad's comma key as a decimal sign.
    Sym("numpadcomma", 0xB3, XK_KP_Decimal),  Sym("numpadslash", 0xB5, XK_KP_Divide),
    // SysRq is the print-screen key.
    Sym("sysrq", 0xB7, XK_Print),             Sym("right alt", 0xB8, XK_Alt_R),
    Sym("pause", 0xC5, XK_Pause),             Sym("home", 0xC7, XK_Home),
    Sym("uparrow", 0xC8, XK_Up),              Sym("pgup", 0xC9, XK_Prior),
    Sym("leftarrow", 0xCB, XK_Left),          Sym("rightarrow", 0xCD, XK_Right),
    Sym("end", 0xCF, XK_End),                 Sym("downarrow", 0xD0, XK_Down),
    Sym("pgdn", 0xD1, XK_Next),               Sym("insert", 0xD2, XK_Insert),
    Sym("delete", 0xD3, XK_Delete),           Sym("left win", 0xDB, XK_Super_L),
    Sym("right win", 0xDC, XK_Super_R),       Sym("apps", 0xDD, XK_Menu),
};

const NamedKey* Find(int scanCode)
{
    for (const NamedKey& key : s_namedKeys)
        if (key.scanCode == scanCode)
            return &key;
    return nullptr;
}

// The table holds exactly the codes that carry a name, under those names.
TEST(NamedKeys, TableHoldsEveryNamedScanCode)
{
    int named = 0;
    for (int scanCode = 0; scanCode < 256; ++scanCode) {
        char name[32] = {};
        const bool hasName = SysInputKeyName(scanCode, name, sizeof name) == 1;
        const NamedKey* key = Find(scanCode);
        named += hasName;
        ASSERT_EQ(hasName, key != nullptr) << std::hex << "scan code 0x" << scanCode;
        if (key) {
            EXPECT_STREQ(key->name, name) << std::hex << "scan code 0x" << scanCode;
        }
    }
    EXPECT_EQ(121, named);
    EXPECT_EQ(121u, std::size(s_namedKeys));
}

std::string XkbKeyName(Display* display, unsigned keycode)
{
    XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
    if (!keyboard)
        return {};
    std::string name;
    if (XkbGetNames(display, XkbKeyNamesMask, keyboard) == Success && keyboard->names &&
        keycode <= keyboard->max_key_code)
        name.assign(keyboard->names->keys[keycode].name,
                    strnlen(keyboard->names->keys[keycode].name, XkbKeyNameLength));
    XkbFreeKeyboard(keyboard, 0, True);
    return name;
}

class InjectedNamedKey : public Injection, public testing::WithParamInterface<NamedKey> {};

// Twice, so that the lock keys end as they began.
TEST_P(InjectedNamedKey, ArrivesAsItselfOrNotAtAll)
{
    const NamedKey& key = GetParam();
    Display* display = m_client.GetDisplay();
    if (!Injectable(key)) {
        const unsigned space = XKeycode(XK_space);
        EXPECT_EQ(2u, Send({Key(0x39, true), Key(key.scanCode, true), Key(key.scanCode, false),
                            Key(0x39, false)}));
        // Once the server has handled the batch, a round trip brings everything it caused.
        XSync(X11Display(), False);
        XSync(display, False);
        const auto& events = m_client.Events();
        ASSERT_EQ(2u, events.size());
        EXPECT_EQ(space, events[0].detail);
        EXPECT_EQ(space, events[1].detail);
        return;
    }
    EXPECT_EQ(4u, Send({Key(key.scanCode, true), Key(key.scanCode, false), Key(key.scanCode, true),
                        Key(key.scanCode, false)}));
    ASSERT_TRUE(m_client.WaitForEvents(4));
    const auto& events = m_client.Events();
    ASSERT_EQ(4u, events.size());
    const EventType types[] = {EventType::KeyDown, EventType::KeyUp, EventType::KeyDown, EventType::KeyUp};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(types[i], events[i].type);
        EXPECT_EQ(events[0].detail, events[i].detail);
    }
    const KeySym arrived = XkbKeycodeToKeysym(display, static_cast<KeyCode>(events[0].detail), 0, 0);
    EXPECT_EQ(key.keysym, arrived) << "keycode " << events[0].detail << " gives "
                                   << (arrived ? XKeysymToString(arrived) : "no symbol") << ", not "
                                   << (key.keysym ? XKeysymToString(key.keysym) : "no symbol");
    if (key.xkbKey) {
        EXPECT_EQ(key.xkbKey, XkbKeyName(display, events[0].detail));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, InjectedNamedKey, testing::ValuesIn(s_namedKeys),
                         [](const testing::TestParamInfo<NamedKey>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

}  // namespace
