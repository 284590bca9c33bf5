// A number in a mapping file counts only where the whole value is a decimal integer with an
// optional sign; anything else, however much of it looks like digits, gives the default.

#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "tests/files/file_text.h"
#include "tests/support/mapper_fixture.h"

namespace {

struct IntegerCase {
    const char* test;
    std::string value;  // the bytes after "povmap0code="
    int code;           // what the load gives; 0 is the key's default
};
void PrintTo(const IntegerCase& integer, std::ostream* out) { *out << integer.test; }

class IntegerValueTest : public MapperFixture, public testing::WithParamInterface<IntegerCase> {};

TEST_P(IntegerValueTest, CountsOnlyAWholeDecimalInteger)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    WriteFileBytes("integer.kbm", "povmap0code=" + GetParam().value + "\r\nmousexspeed=12\r\n");
    dialog.LoadConfig(wxT("integer.kbm"));
    EXPECT_EQ(GetParam().code, dialog.m_hatMap[0].code);
    // The line after it is read as it stands.
    EXPECT_EQ(12, dialog.m_axis[0].speed);
}

std::string Bytes(const char* text, size_t size) { return std::string(text, size); }

INSTANTIATE_TEST_SUITE_P(
    Files, IntegerValueTest,
    testing::Values(
        IntegerCase{"Digits", "45", 45},
        IntegerCase{"LeadingZeros", "0045", 45},
        IntegerCase{"Minus", "-45", -45},
        IntegerCase{"Plus", "+45", 45},
        IntegerCase{"BlanksAfterTheEquals", " \t 45", 45},
        IntegerCase{"BlanksAfterTheValue", "45 \t ", 45},
        IntegerCase{"Largest", "2147483647", 2147483647},
        IntegerCase{"Smallest", "-2147483648", -2147483647 - 1},
        IntegerCase{"PastTheLargest", "2147483648", 0},
        IntegerCase{"PastTheSmallest", "-2147483649", 0},
        IntegerCase{"Empty", "", 0},
        IntegerCase{"SignAlone", "-", 0},
        IntegerCase{"PlusAlone", "+", 0},
        IntegerCase{"TwoSigns", "+-45", 0},
        IntegerCase{"MinusThenPlus", "-+45", 0},
        IntegerCase{"DoubleMinus", "--45", 0},
        IntegerCase{"BlankAfterTheSign", "- 45", 0},
        IntegerCase{"SignAfterTheDigits", "45-", 0},
        IntegerCase{"BlankInside", "4 5", 0},
        IntegerCase{"Hexadecimal", "0x2d", 0},
        IntegerCase{"Fraction", "45.0", 0},
        IntegerCase{"NulAfterTheDigits", Bytes("45\0junk", 7), 0},
        IntegerCase{"NulAfterTheNumber", Bytes("45\0", 3), 0},
        IntegerCase{"NulInside", Bytes("4\0" "5", 3), 0},
        IntegerCase{"NulBefore", Bytes("\0" "45", 3), 0},
        IntegerCase{"OverlongDigitInFourBytes", "4\xf0\x80\x80\xb5", 0},
        IntegerCase{"OverlongDigitsInThreeBytes", "\xe0\x80\xb5\xe0\x80\xb7", 0},
        IntegerCase{"OverlongDigitInTwoBytes", "4\xc0\xb5", 0},
        IntegerCase{"OverlongMinus", "\xc0\xad" "45", 0},
        IntegerCase{"FullwidthDigits", "\xef\xbc\x94\xef\xbc\x95", 0},
        IntegerCase{"ArabicIndicDigits", "\xd9\xa4\xd9\xa5", 0},
        IntegerCase{"FullwidthMinus", "\xef\xbc\x8d" "45", 0},
        // The characters that stand for the bytes "4" and "5" in the file's own lines.
        IntegerCase{"StandInsForDigits", "\xf4\x80\x80\xb4\xf4\x80\x80\xb5", 0},
        IntegerCase{"LatinByteAfterTheDigits", "45\xe9", 0},
        IntegerCase{"NoBreakSpaceBefore", "\xc2\xa0" "45", 0}),
    [](const testing::TestParamInfo<IntegerCase>& info) { return info.param.test; });

}  // namespace
