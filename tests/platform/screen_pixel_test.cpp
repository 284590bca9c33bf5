// The normalised scale of absolute moves against the pixels of every screen size.

#include <cstdint>
#include <gtest/gtest.h>

#include "platform/x11/screen_pixel.h"

namespace {

// How input synthesis fills a coordinate kept from the pointer: 32-bit, rounded down.
int32_t Filled(int32_t pixel, int32_t size) { return pixel * 65536 / size; }

TEST(ScreenPixel, AFilledPixelComesBackOnEveryScreenSize)
{
    for (int size = 1; size <= 8192; ++size) {
        // One failing pixel per size is enough to show, and keeps the loop cheap.
        int wrong = -1, got = 0;
        for (int pixel = 0; pixel < size && wrong < 0; ++pixel) {
            got = ScreenPixel(Filled(pixel, size), size);
            if (got != pixel)
                wrong = pixel;
        }
        ASSERT_EQ(-1, wrong) << "size " << size << ": pixel " << wrong << " came back as " << got;
        ASSERT_EQ(0, ScreenPixel(0, size)) << "size " << size;
        ASSERT_EQ(size - 1, ScreenPixel(65535, size)) << "size " << size;
    }
}

struct EdgeCase {
    const char* name;
    int64_t normalised;
    int size;
    int pixel;
};

class ScreenPixelEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(ScreenPixelEdge, StaysOnTheScreen)
{
    EXPECT_EQ(GetParam().pixel, ScreenPixel(GetParam().normalised, GetParam().size));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ScreenPixelEdge,
    testing::Values(EdgeCase{"LeftOfTheScale", -100, 1920, 0},
                    EdgeCase{"MinusOne", -1, 1366, 0},
                    EdgeCase{"EndOfTheScale", 65536, 1920, 1919},
                    EdgeCase{"FarBeyond", 70000, 768, 767},
                    EdgeCase{"Largest32Bit", INT32_MAX, 1080, 1079},
                    EdgeCase{"Smallest32Bit", INT32_MIN, 1080, 0},
                    EdgeCase{"OnePixelScreen", 40000, 1, 0},
                    EdgeCase{"NoScreen", 32768, 0, 0},
                    EdgeCase{"NoScreenAtTheEnd", 65535, 0, 0},
                    EdgeCase{"NegativeScreen", 32768, -5, 0},
                    EdgeCase{"NegativeScreenBelowTheScale", -7, -1, 0}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

}  // namespace
