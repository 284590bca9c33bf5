// Key names: the whole table, the bracketed form, and the bounds of the buffer.

#include <climits>
#include <cstring>
#include <map>
#include <vector>

#include "sysinput/sysinput.h"
#include "tests/sysinput/sysinput_fixture.h"

namespace {

// Every code that has a name, with the name expected. Any code missing from this table must come
// out in the bracketed form, and the first test pins the count at 121.
const std::map<int, std::string> c_names = {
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

// The codes of 1 to 0xDD that carry no name.
const std::vector<std::pair<int, int>> c_unnamedRanges = {
    {0x54, 0x56}, {0x59, 0x63}, {0x67, 0x6F}, {0x71, 0x78}, {0x7A, 0x7A}, {0x7C, 0x7C},
    {0x7E, 0x8C}, {0x8E, 0x8F}, {0x98, 0x9B}, {0x9E, 0xB2}, {0xB4, 0xB4}, {0xB6, 0xB6},
    {0xB9, 0xC4}, {0xC6, 0xC6}, {0xCA, 0xCA}, {0xCC, 0xCC}, {0xCE, 0xCE}, {0xD4, 0xDA},
};

struct Named {
    int result;
    std::string text;
};

// Names the code into a 32-byte label buffer, as the mapping buttons do.
Named NameInLabel(int scanCode)
{
    // The 'x' fill shows whether a terminator was written: a buffer with no zero byte fails the
    // check below.
    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    const int result = SysInputKeyName(scanCode, buffer, sizeof buffer);
    EXPECT_NE(std::memchr(buffer, 0, sizeof buffer), nullptr) << "no terminator for " << scanCode;
    // strnlen stops at 32 bytes even without a terminator, so the string never reads past the
    // buffer.
    return {result, std::string(buffer, strnlen(buffer, sizeof buffer))};
}

TEST(KeyNameTest, EveryNamedCodeHasItsName)
{
    // Guards the table itself: adding or removing an entry changes this count, and with it the 256
    // - 121 below.
    EXPECT_EQ(c_names.size(), 121u);
    for (const auto& [code, name] : c_names) {
        const Named named = NameInLabel(code);
        // A result of 1 marks a code that has a name.
        EXPECT_EQ(named.result, 1) << std::hex << code;
        EXPECT_EQ(named.text, name) << std::hex << code;
    }
}

TEST(KeyNameTest, EveryOtherByteValueIsBracketedHex)
{
    int unnamed = 0;
    // Covers every byte value: for 0x54 the expected text is "[54]", in lower-case hex with no
    // padding.
    for (int code = 0; code <= 0xFF; ++code) {
        if (c_names.count(code))
            continue;
        char expected[16];
        std::snprintf(expected, sizeof expected, "[%x]", code);
        const Named named = NameInLabel(code);
        EXPECT_EQ(named.result, 0) << expected;
        EXPECT_EQ(named.text, expected);
        ++unnamed;
    }
    // 256 byte values less the 121 named codes leaves 135 in the bracketed form.
    EXPECT_EQ(unnamed, 256 - 121);
}

TEST(KeyNameTest, UnnamedRangesAreUnnamed)
{
    // Ranges are inclusive. Only the result is checked here; the text is checked by the sweep
    // above.
    for (const auto& [first, last] : c_unnamedRanges)
        for (int code = first; code <= last; ++code)
            EXPECT_EQ(NameInLabel(code).result, 0) << std::hex << code;
}

struct BracketCase {
    int scanCode;
    std::string text;
};

class BracketedTest : public testing::TestWithParam<BracketCase> {};

TEST_P(BracketedTest, ValueAsUnsignedHex)
{
    const Named named = NameInLabel(GetParam().scanCode);
    EXPECT_EQ(named.result, 0);
    EXPECT_EQ(named.text, GetParam().text);
}

// Values outside a byte print their bits as unsigned hex: -1 gives "[ffffffff]", INT_MIN gives
// "[80000000]", and 0x100 gives "[100]".
INSTANTIATE_TEST_SUITE_P(Values, BracketedTest,
                         testing::Values(BracketCase{0, "[0]"}, BracketCase{0x54, "[54]"},
                                         BracketCase{0xDE, "[de]"}, BracketCase{0x100, "[100]"},
                                         BracketCase{-1, "[ffffffff]"}, BracketCase{INT_MIN, "[80000000]"},
                                         BracketCase{INT_MAX, "[7fffffff]"}));

// The buffer is exactly length bytes, on the heap, so that a write past it is caught;
// bytes not written keep their 'x'.
struct Bounded {
    int result;
    std::vector<char> bytes;
};

Bounded NameInto(int scanCode, int length)
{
    std::vector<char> buffer(static_cast<size_t>(length), 'x');
    const int result = SysInputKeyName(scanCode, buffer.data(), length);
    return {result, buffer};
}

std::vector<char> Bytes(const char* text, size_t size) { return std::vector<char>(text, text + size); }

TEST(KeyNameBoundsTest, LongNameIsCutWithoutTerminator)
{
    // "left control" has 12 characters; 4 bytes hold only "left" and no terminator, yet the result
    // is still 1.
    const Bounded named = NameInto(0x1D, 4);
    EXPECT_EQ(named.result, 1);
    EXPECT_EQ(named.bytes, Bytes("left", 4));
}

TEST(KeyNameBoundsTest, NameOfExactlyTheLengthHasNoTerminator)
{
    // "escape" has 6 characters, so a 6-byte buffer leaves no room for the terminator.
    const Bounded named = NameInto(0x01, 6);
    EXPECT_EQ(named.result, 1);
    EXPECT_EQ(named.bytes, Bytes("escape", 6));
}

TEST(KeyNameBoundsTest, ShortNameIsPaddedWithZeros)
{
    const Bounded named = NameInto(0x10, 5);
    // After "Q" the named form fills every remaining byte with zeros, unlike the bracketed form
    // below.
    EXPECT_EQ(named.bytes, Bytes("Q\0\0\0\0", 5));
}

TEST(KeyNameBoundsTest, LongestNameFitsALabel)
{
    // "right control" has 13 characters, so it fits in 32 bytes with room for its terminator.
    const Bounded named = NameInto(0x9D, 32);
    EXPECT_STREQ(named.bytes.data(), "right control");
}

TEST(KeyNameBoundsTest, BracketedFormIsCutLikeAName)
{
    // "[ffffffff]" is cut to its first 4 bytes. "[54]" fills 4 bytes exactly with no terminator,
    // and 5 bytes add one.
    EXPECT_EQ(NameInto(-1, 4).bytes, Bytes("[fff", 4));
    EXPECT_EQ(NameInto(0x54, 4).bytes, Bytes("[54]", 4));
    EXPECT_EQ(NameInto(0x54, 5).bytes, Bytes("[54]\0", 5));
    EXPECT_EQ(NameInto(-1, 4).result, 0);
}

TEST(KeyNameBoundsTest, BracketedFormLeavesTheRestOfALabelAlone)
{
    // The bracketed form writes its text and terminator only, as it always has.
    const Bounded named = NameInto(0x54, 32);
    // After "[54]" and its zero, the sixth byte still holds the 'x' fill.
    EXPECT_EQ(std::vector<char>(named.bytes.begin(), named.bytes.begin() + 6), Bytes("[54]\0x", 6));
    const Bounded longest = NameInto(INT_MIN, 11);
    // INT_MIN's form has 10 characters, so 11 bytes hold it and its terminator exactly.
    EXPECT_EQ(longest.bytes, Bytes("[80000000]\0", 11));
}

TEST(KeyNameBoundsTest, NoRoomWritesNothing)
{
    char marker = 'x';
    // A length of zero or below writes nothing, but the result still tells a named code (1) from
    // an unnamed one (0).
    EXPECT_EQ(SysInputKeyName(0x1E, &marker, 0), 1);
    EXPECT_EQ(SysInputKeyName(0x54, &marker, 0), 0);
    EXPECT_EQ(SysInputKeyName(0x54, &marker, -5), 0);
    EXPECT_EQ(marker, 'x');
}

}  // namespace
