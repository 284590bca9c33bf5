// The lamp images, read back pixel by pixel.

#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include <wx/image.h>

#include "mapper/layout/lamp_bitmaps.h"
#include "tests/layout/windows.h"

namespace {

using Pixel = std::pair<int, int>;  // (row, column)
using Pixels = std::set<Pixel>;

// A 31-pixel square has centre pixel 15, about which the turning and reflecting helpers below map
// pixels.
const int s_hatSize = 31;
const int s_buttonSize = 15;

// Collects every pixel that is not transparent; wxImage takes the column first, hence (c, r) in
// the call while the set stores (row, column).
Pixels Drawn(const wxImage& image)
{
    Pixels drawn;
    for (int r = 0; r < image.GetHeight(); ++r)
        for (int c = 0; c < image.GetWidth(); ++c)
            if (!image.IsTransparent(c, r))
                drawn.insert({r, c});
    return drawn;
}

Pixels Drawn(const wxBitmap& bitmap)
{
    // The bitmap is converted to an image first, because transparency is read pixel by pixel from
    // the image.
    return Drawn(bitmap.ConvertToImage());
}

// The pixels of the image that have exactly this colour and are drawn.
Pixels OfColour(const wxImage& image, const wxColour& colour)
{
    // Only drawn pixels are considered, so a transparent pixel whose RGB happens to match is never
    // counted; alpha plays no part in the match.
    Pixels found;
    for (const Pixel& p : Drawn(image))
        if (image.GetRed(p.second, p.first) == colour.Red() &&
            image.GetGreen(p.second, p.first) == colour.Green() &&
            image.GetBlue(p.second, p.first) == colour.Blue())
            found.insert(p);
    return found;
}

wxColour ColourAt(const wxImage& image, Pixel p)
{
    // Alpha is dropped, so only the RGB value is compared by callers.
    return wxColour(image.GetRed(p.second, p.first), image.GetGreen(p.second, p.first),
                    image.GetBlue(p.second, p.first));
}

// a is taken by value, so the caller's set is left unchanged.
Pixels Minus(Pixels a, const Pixels& b)
{
    for (const Pixel& p : b)
        a.erase(p);
    return a;
}

// Each quarter turn maps (r, c) to (c, 30 - r): the top-middle pixel (0, 15) goes to (15, 30), the
// middle of the right edge.
Pixels TurnClockwise(const Pixels& pixels, int quarters)
{
    Pixels turned = pixels;
    for (int i = 0; i < quarters; ++i) {
        Pixels next;
        for (const Pixel& p : turned)
            next.insert({p.second, s_hatSize - 1 - p.first});
        turned = next;
    }
    return turned;
}

// Maps (r, c) to (30 - r, 30 - c), which equals two quarter turns: (0, 15) goes to (30, 15).
Pixels ThroughCentre(const Pixels& pixels)
{
    Pixels reflected;
    for (const Pixel& p : pixels)
        reflected.insert({s_hatSize - 1 - p.first, s_hatSize - 1 - p.second});
    return reflected;
}

// The 5 by 5 square at rows and columns 13 to 17 less its four corners, since a pixel is dropped
// only when both its row and its column lie on the square's edge: 25 - 4 = 21 pixels.
Pixels HatDot()
{
    Pixels dot;
    for (int r = 13; r <= 17; ++r)
        for (int c = 13; c <= 17; ++c)
            if ((r != 13 && r != 17) || (c != 13 && c != 17))
                dot.insert({r, c});
    return dot;
}

// The picture that hat image index draws besides the centre dot.
Pixels HatArrow(unsigned int index)
{
    // Every hat image contains the whole dot, as checked below, so removing it leaves exactly the
    // rest of the picture.
    return Minus(Drawn(HatLampBitmaps(index)), HatDot());
}

// Pixels from a picture: '#' drawn, anything else not, the first string at (top, left).
Pixels FromPicture(const std::vector<std::string>& rows, int top, int left)
{
    // Character (r, c) of the picture becomes pixel (top + r, left + c); rows may differ in
    // length.
    Pixels pixels;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#')
                pixels.insert({top + static_cast<int>(r), left + static_cast<int>(c)});
    return pixels;
}

// True when any pixel lies on or next to a dot pixel, diagonals included, so a picture passes only
// if a ring of blank pixels one wide separates it from the dot.
bool TouchesDot(const Pixels& pixels)
{
    for (const Pixel& d : HatDot())
        for (const Pixel& p : pixels)
            if (std::abs(p.first - d.first) <= 1 && std::abs(p.second - d.second) <= 1)
                return true;
    return false;
}

// The name is used only in failure messages; count is the number of valid indices, 0 to count - 1,
// and size the side of the square image.
struct LampSet {
    const char* name;
    wxBitmap (*make)(unsigned int);
    unsigned int count;
    int size;
};

const LampSet s_sets[] = {
    {"HatLampBitmaps", HatLampBitmaps, 10, s_hatSize},
    {"ButtonLampOnBitmaps", ButtonLampOnBitmaps, 16, s_buttonSize},
    {"ButtonLampOffBitmaps", ButtonLampOffBitmaps, 16, s_buttonSize},
};

TEST(LampBitmaps, EveryIndexOfASetGivesAnImageOfTheSetsSize)
{
    for (const LampSet& set : s_sets) {
        for (unsigned int i = 0; i < set.count; ++i) {
            const wxBitmap bitmap = set.make(i);
            ASSERT_TRUE(bitmap.IsOk()) << set.name << "(" << i << ")";
            EXPECT_EQ(set.size, bitmap.GetWidth()) << set.name << "(" << i << ")";
            EXPECT_EQ(set.size, bitmap.GetHeight()) << set.name << "(" << i << ")";
        }
    }
}

TEST(LampBitmaps, AnIndexPastTheSetGivesAnInvalidBitmap)
{
    // Indices at and past the set's count, up to UINT_MAX, must give a bitmap that is not OK
    // rather than reading past the set.
    for (const LampSet& set : s_sets)
        for (unsigned int index : {set.count, set.count + 1, 100u, UINT_MAX}) {
            EXPECT_FALSE(set.make(index).IsOk()) << set.name << "(" << index << ")";
        }
}

TEST(LampBitmaps, EveryCallDecodesANewBitmap)
{
    for (const LampSet& set : s_sets) {
        const wxBitmap first = set.make(0);
        const wxBitmap second = set.make(0);
        // IsSameAs is true when two bitmaps share their data, so each call must return a bitmap
        // with data of its own.
        EXPECT_FALSE(first.IsSameAs(second)) << set.name;
    }
}

// The lamps change on every poll, so each index is decoded hundreds of times a minute:
// the 500th image must still be the first, pixel for pixel.
TEST(LampBitmaps, ManyCallsGiveTheSameImage)
{
    // The first round is kept, rounds 2 to 499 are thrown away, and the 500th is compared with the
    // first.
    const int calls = 500;
    for (const LampSet& set : s_sets) {
        std::vector<wxImage> first;
        for (unsigned int i = 0; i < set.count; ++i)
            first.push_back(set.make(i).ConvertToImage());
        for (int call = 2; call < calls; ++call)
            for (unsigned int i = 0; i < set.count; ++i)
                set.make(i);
        for (unsigned int i = 0; i < set.count; ++i) {
            EXPECT_TRUE(SameImage(first[i], set.make(i).ConvertToImage()))
                << set.name << "(" << i << ")";
        }
    }
}

TEST(HatLampBitmaps, ImageZeroIsTheCentreDotAlone)
{
    const Pixels drawn = Drawn(HatLampBitmaps(0));
    // 21 is the dot's pixel count worked out in HatDot.
    EXPECT_EQ(21u, drawn.size());
    EXPECT_EQ(HatDot(), drawn);
}

TEST(HatLampBitmaps, EveryImageIsPureRedOnTransparentAroundTheDot)
{
    for (unsigned int i = 0; i < 10; ++i) {
        const wxImage image = HatLampBitmaps(i).ConvertToImage();
        const Pixels drawn = Drawn(image);
        // Drawn equals its pure-red subset only when every drawn pixel is exactly red.
        EXPECT_EQ(drawn, OfColour(image, wxColour(0xFF, 0x00, 0x00))) << "image " << i;
        // An empty difference means every dot pixel is drawn.
        EXPECT_TRUE(Minus(HatDot(), drawn).empty()) << "image " << i << " lacks the dot";
        // Whatever is drawn besides the dot must leave a blank ring around it.
        EXPECT_FALSE(TouchesDot(Minus(drawn, HatDot()))) << "image " << i;
    }
}

TEST(HatLampBitmaps, ImageOneIsTheUpArrowWithItsTipOnTheTopEdge)
{
    // The picture is 7 wide at column 12, so it spans columns 12 to 18 with the tip at column 15,
    // the centre; the shaft ends at row 10, leaving rows 11 and 12 blank above the dot.
    const Pixels expected = FromPicture({"...#...",   // row 0: the tip
                                         "..###..",
                                         ".#####.",
                                         "#######",
                                         "..###..",   // rows 4 to 10: the shaft
                                         "..###..",
                                         "..###..",
                                         "..###..",
                                         "..###..",
                                         "..###..",
                                         "..###.."},
                                        0, 12);
    EXPECT_EQ(expected, HatArrow(1));
}

TEST(HatLampBitmaps, ImageTwoIsTheUpRightArrowInItsSquare)
{
    const Pixels arrow = HatArrow(2);
    for (const Pixel& p : arrow) {
        // The arrow stays within rows 4 to 12 and columns 18 to 26.
        EXPECT_TRUE(p.first >= 4 && p.first <= 12 && p.second >= 18 && p.second <= 26)
            << "(" << p.first << ", " << p.second << ") outside the square";
    }
    // The head: five pixels along row 4 and down column 26, filled between them.
    for (int r = 4; r <= 8; ++r)
        for (int c = 22 + (r - 4); c <= 26; ++c) {
            EXPECT_EQ(1u, arrow.count({r, c})) << "head pixel (" << r << ", " << c << ")";
        }
    // (4, 21) and (9, 26) lie just past the ends of the head's two legs, so each leg is exactly
    // five pixels long.
    EXPECT_EQ(0u, arrow.count({4, 21}));
    EXPECT_EQ(0u, arrow.count({9, 26}));
    // The shaft reaches down to row 12, column 20.
    EXPECT_EQ(1u, arrow.count({12, 20}));
    // A shaft pixel just below and left of the head.
    EXPECT_EQ(1u, arrow.count({8, 22}));
}

TEST(HatLampBitmaps, OtherArrowsAreTheFirstTwoTurnedClockwise)
{
    // Quarters 1 to 3 turn image 1 into images 3, 5 and 7 and image 2 into images 4, 6 and 8.
    for (int quarters = 1; quarters < 4; ++quarters) {
        EXPECT_EQ(TurnClockwise(HatArrow(1), quarters), HatArrow(1 + 2 * quarters))
            << "image " << 1 + 2 * quarters;
        EXPECT_EQ(TurnClockwise(HatArrow(2), quarters), HatArrow(2 + 2 * quarters))
            << "image " << 2 + 2 * quarters;
    }
}

TEST(HatLampBitmaps, OppositeDirectionsArePointReflections)
{
    for (unsigned int d = 0; d < 4; ++d) {
        const Pixels arrow = HatArrow(d + 1);
        // Checking for pixels keeps two empty pictures from passing as reflections of each other.
        EXPECT_FALSE(arrow.empty()) << "image " << d + 1;
        // Images d + 1 and d + 5 point in opposite directions: image 1 reflected through the
        // centre must give image 5.
        EXPECT_EQ(ThroughCentre(arrow), HatArrow(d + 5)) << "images " << d + 1 << ", " << d + 5;
    }
}

TEST(HatLampBitmaps, ImageNineIsTwoRingsAroundTheDot)
{
    const Pixels rings = HatArrow(9);
    for (const Pixel& p : rings) {
        // Every ring pixel lies within 7 pixels of the centre in both directions.
        EXPECT_TRUE(p.first >= 8 && p.first <= 22 && p.second >= 8 && p.second <= 22)
            << "(" << p.first << ", " << p.second << ")";
    }
    // Walking out from the dot in each of the four directions: a gap, the thin ring at 4,
    // a gap, the wide ring at 6 and 7, and nothing beyond.
    const bool expected[] = {false, true, false, true, true, false};
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (int step = 0; step < 6; ++step) {
            const int distance = 3 + step;
            // The pixel straight above the centre is turned to reach the same distance to the
            // right, below and to the left: distance 4 with one quarter turns (11, 15) into (15,
            // 19).
            const Pixel p = *TurnClockwise(Pixels{{15 - distance, 15}}, quarter).begin();
            EXPECT_EQ(expected[step], rings.count(p) == 1)
                << "quarter " << quarter << ", distance " << distance;
        }
    }
}

// The colours of a button lamp's parts.
struct LampColours {
    const char* name;
    wxBitmap (*make)(unsigned int);
    wxColour highlight;
    wxColour body;
    wxColour shade;
};

// Each lamp state has its own highlight, body and shade colours, checked below against exact pixel
// sets.
const LampColours s_lampColours[] = {
    {"pressed", ButtonLampOnBitmaps, wxColour(0xFF, 0xFF, 0xFF), wxColour(0x00, 0xFF, 0x00),
     wxColour(0x00, 0x80, 0x00)},
    {"released", ButtonLampOffBitmaps, wxColour(0xFF, 0x00, 0x00), wxColour(0xCC, 0x32, 0x32),
     wxColour(0xA5, 0x2A, 0x2A)},
};

TEST(ButtonLampBitmaps, PressedAndReleasedAreDrawnInTheSamePlaces)
{
    for (unsigned int i = 0; i < 16; ++i) {
        // Equal drawn sets mean pressed and released lamps differ only in colour.
        EXPECT_EQ(Drawn(ButtonLampOnBitmaps(i)), Drawn(ButtonLampOffBitmaps(i))) << "image " << i;
    }
}

TEST(ButtonLampBitmaps, TheDiscFillsRowsAndColumnsOneToThirteen)
{
    for (const LampColours& lamp : s_lampColours) {
        for (unsigned int i = 0; i < 16; ++i) {
            const Pixels drawn = Drawn(lamp.make(i));
            // The four corners of the 15-pixel square are never drawn.
            for (const Pixel& corner : {Pixel{0, 0}, Pixel{0, 14}, Pixel{14, 0}, Pixel{14, 14}}) {
                EXPECT_EQ(0u, drawn.count(corner)) << lamp.name << " " << i;
            }
            // The bounds start outside the image, so the first pixel sets them; an empty image
            // leaves them at 15 and -1 and fails every check below.
            int top = 15, bottom = -1, left = 15, right = -1;
            for (const Pixel& p : drawn) {
                top = std::min(top, p.first);
                bottom = std::max(bottom, p.first);
                left = std::min(left, p.second);
                right = std::max(right, p.second);
            }
            EXPECT_EQ(1, top);
            EXPECT_EQ(13, bottom);
            EXPECT_EQ(1, left);
            EXPECT_EQ(13, right);
            EXPECT_EQ(1u, drawn.count({7, 7})) << "the centre";
        }
    }
}

TEST(ButtonLampBitmaps, OutlineHighlightsAndShadesSitWhereTheyBelong)
{
    // These exact sets must equal the pixels of the lamp's highlight and shade colours, so no
    // other pixel may use either colour.
    const Pixels highlights = {{2, 5}, {3, 3}, {5, 2}};
    const Pixels shades = {{9, 12}, {10, 12}, {11, 11}, {12, 9}, {12, 10}};
    const wxColour outline(0x80, 0x80, 0x80);
    const wxColour arc(0xC0, 0xC0, 0xC0);
    const wxColour black(0, 0, 0);
    for (const LampColours& lamp : s_lampColours) {
        for (unsigned int i = 0; i < 16; ++i) {
            const wxImage image = lamp.make(i).ConvertToImage();
            const Pixels drawn = Drawn(image);
            EXPECT_EQ(highlights, OfColour(image, lamp.highlight)) << lamp.name << " " << i;
            EXPECT_EQ(shades, OfColour(image, lamp.shade)) << lamp.name << " " << i;
            const Pixels arcPixels = OfColour(image, arc);
            // Exactly five pixels of the arc colour, all in the upper-left quarter, above row 7
            // and left of column 7.
            EXPECT_EQ(5u, arcPixels.size()) << lamp.name << " " << i;
            for (const Pixel& p : arcPixels) {
                EXPECT_TRUE(p.first < 7 && p.second < 7) << "arc pixel not upper left";
            }
            // The edge of the disc is the outline and the arc; everything else is inside.
            for (const Pixel& p : drawn) {
                // A drawn pixel is on the edge when any of its four neighbours is not drawn;
                // looking up a neighbour outside the image simply finds it not drawn.
                const bool edge = !drawn.count({p.first - 1, p.second}) ||
                                  !drawn.count({p.first + 1, p.second}) ||
                                  !drawn.count({p.first, p.second - 1}) ||
                                  !drawn.count({p.first, p.second + 1});
                const wxColour colour = ColourAt(image, p);
                if (edge) {
                    EXPECT_TRUE(colour == outline || colour == arc)
                        << lamp.name << " " << i << " (" << p.first << ", " << p.second << ")";
                } else {
                    // Inside the edge a pixel may also be black, which is the colour of the
                    // numbers.
                    EXPECT_TRUE(colour == lamp.body || colour == lamp.highlight ||
                                colour == lamp.shade || colour == black)
                        << lamp.name << " " << i << " (" << p.first << ", " << p.second << ")";
                }
            }
            // Just inside the outline: each highlight and shade pixel borders it.
            for (const Pixels* set : {&highlights, &shades}) {
                for (const Pixel& p : *set) {
                    bool bordersEdge = false;
                    // All listed pixels lie in rows and columns 2 to 12, so each neighbour stays
                    // inside the image.
                    for (const Pixel& n : {Pixel{p.first - 1, p.second}, Pixel{p.first + 1, p.second},
                                           Pixel{p.first, p.second - 1}, Pixel{p.first, p.second + 1}})
                        bordersEdge = bordersEdge || ColourAt(image, n) == outline ||
                                      ColourAt(image, n) == arc;
                    EXPECT_TRUE(bordersEdge) << "(" << p.first << ", " << p.second << ")";
                }
            }
        }
    }
}

// The black pixels of button image index.
Pixels Digits(unsigned int index, wxBitmap (*make)(unsigned int))
{
    // Black appears only inside the disc, as the previous test checks, so the black pixels are the
    // number alone.
    return OfColour(make(index).ConvertToImage(), wxColour(0, 0, 0));
}

TEST(ButtonLampBitmaps, NumbersStandInTheirColumnsOnRowsFiveToNine)
{
    for (const LampColours& lamp : s_lampColours) {
        for (unsigned int i = 0; i < 16; ++i) {
            const Pixels digits = Digits(i, lamp.make);
            EXPECT_FALSE(digits.empty());
            for (const Pixel& p : digits) {
                EXPECT_TRUE(p.first >= 5 && p.first <= 9) << lamp.name << " " << i;
                // Indices 0 to 8 show a single digit in columns 6 to 8; from index 9 on, a one
                // stands in column 5 and the second digit in columns 7 to 9.
                if (i < 9) {
                    EXPECT_TRUE(p.second >= 6 && p.second <= 8) << lamp.name << " " << i;
                } else {
                    EXPECT_TRUE(p.second == 5 || (p.second >= 7 && p.second <= 9))
                        << lamp.name << " " << i;
                }
            }
        }
    }
}

TEST(ButtonLampBitmaps, ShowTheNumbersOneTenElevenAndSixteen)
{
    struct Case {
        unsigned int index;
        std::vector<std::string> picture;  // columns 5 to 9 of rows 5 to 9
    };
    // Image index i shows the number i + 1: index 9 shows 10, its one in column 5 and its zero in
    // columns 7 to 9.
    const Case cases[] = {
        {0, {"..#..", "..#..", "..#..", "..#..", "..#.."}},
        {9, {"#.###", "#.#.#", "#.#.#", "#.#.#", "#.###"}},
        {10, {"#...#", "#...#", "#...#", "#...#", "#...#"}},
        {15, {"#.###", "#.#..", "#.###", "#.#.#", "#.###"}},
    };
    for (const LampColours& lamp : s_lampColours)
        for (const Case& c : cases) {
            EXPECT_EQ(FromPicture(c.picture, 5, 5), Digits(c.index, lamp.make))
                << lamp.name << " image " << c.index;
        }
}

}  // namespace
