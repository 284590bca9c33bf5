// The about panel: its best size, and its turned lines as the X server shows them.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/font.h>

#include "mapper/about_panel.h"
#include "tests/layout/screen.h"
#include "tests/layout/work_area.h"

namespace {

// The character heights of the two fonts that the panel writes in.
struct LineHeights {
    int large;
    int small;
};

wxFont LargeFont(wxFontWeight weight = wxFONTWEIGHT_BOLD)
{
    return wxFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, weight);
}

wxFont SmallFont(wxFontWeight weight = wxFONTWEIGHT_NORMAL)
{
    return wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight);
}

LineHeights MeasureLineHeights()
{
    wxScreenDC dc;
    dc.SetFont(LargeFont());
    const int large = dc.GetCharHeight();
    dc.SetFont(SmallFont());
    return {large, dc.GetCharHeight()};
}

// How heavy the strokes of text turned to run downwards are: the mean length of the runs
// of ink down each column, about 1.5 pixels for the small font and 2.5 for its bold.
double StrokeWeight(const wxImage& image, int left, int right)
{
    int runs = 0;
    int ink = 0;
    for (int x = left; x < right; ++x) {
        bool inRun = false;
        for (int y = 0; y < image.GetHeight(); ++y) {
            const bool dark = IsDark(image, x, y);
            if (dark) {
                ++ink;
                runs += inRun ? 0 : 1;
            }
            inRun = dark;
        }
    }
    return runs ? static_cast<double>(ink) / runs : 0;
}

// The stroke weight of a sample text drawn as the panel draws its lines, in the font.
double ReferenceStrokeWeight(const wxFont& font)
{
    wxBitmap bitmap(60, 400, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawRotatedText("Sphinx of black quartz, judge my vow", 50, 5, 270.0);
    }
    return StrokeWeight(bitmap.ConvertToImage(), 0, 60);
}

TEST(AboutPanel, BestWidthHoldsTheFourLines)
{
    std::unique_ptr<wxDialog> dialog(new wxDialog(nullptr, wxID_ANY, "About"));
    AboutPanel* panel = new AboutPanel(dialog.get(), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    const LineHeights heights = MeasureLineHeights();
    const wxSize best = panel->GetBestSize();
    EXPECT_EQ(2 * heights.large + 2 * heights.small, best.GetWidth());
    EXPECT_GT(best.GetHeight(), 6);
    EXPECT_EQ("panel", panel->GetName());
}

TEST(AboutPanel, EveryPanelGetsTheFirstMeasurement)
{
    std::unique_ptr<wxDialog> dialog(new wxDialog(nullptr, wxID_ANY, "About"));
    AboutPanel* first = new AboutPanel(dialog.get(), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    const wxSize best = first->GetBestSize();
    // A panel with a font of its own still gets the same answer.
    AboutPanel* second = new AboutPanel(dialog.get(), wxID_ANY, wxDefaultPosition,
                                        wxDefaultSize, 0);
    second->SetFont(wxFont(30, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    EXPECT_EQ(best, second->GetBestSize());
    EXPECT_EQ(best, first->GetBestSize());
}

// A dialog that holds one about panel, shown until its text is on the screen.
class AboutPanelOnScreen : public testing::Test {
protected:
    // Makes the panel extraWidth wider than its best width and height high (its best
    // height for -1), and reads the panel's pixels back into m_image.
    void Show(int extraWidth, int height)
    {
        m_dialog.reset(new wxDialog(nullptr, wxID_ANY, s_title, wxPoint(100, 100)));
        m_panel = new AboutPanel(m_dialog.get(), wxID_ANY, wxPoint(0, 0), wxDefaultSize, 0);
        m_best = m_panel->GetBestSize();
        const wxSize size(m_best.x + extraWidth, height < 0 ? m_best.y : height);
        m_panel->SetSize(size);
        m_dialog->SetClientSize(size);
        ASSERT_TRUE(WorkAreaHolds(m_dialog->GetRect()));
        // Until it is painted the window shows black: wait for light top corners and text.
        const Window window = ShowAndWait(m_screen, m_dialog.get(), s_title, [&](const wxImage& all) {
            if (size.x > all.GetWidth() || size.y > all.GetHeight())
                return false;
            if (IsDark(all, 0, 0) || IsDark(all, size.x - 1, 0))
                return false;
            return FirstInkColumn(all.GetSubImage(wxRect(wxPoint(0, 0), size))) >= 0;
        });
        ASSERT_NE(None, window) << "the panel's text never showed";
        const wxRect onScreen = m_screen.Geometry(window);
        ASSERT_EQ(m_dialog->ClientToScreen(wxPoint(0, 0)), onScreen.GetTopLeft());
        ASSERT_EQ(size, m_panel->GetSize());
        m_image = m_screen.Grab(wxRect(onScreen.GetTopLeft(), size));
        ASSERT_EQ(size, m_image.GetSize());
    }

    static int FirstInkColumn(const wxImage& image)
    {
        for (int x = 0; x < image.GetWidth(); ++x)
            for (int y = 0; y < image.GetHeight(); ++y)
                if (IsDark(image, x, y))
                    return x;
        return -1;
    }

    // The first and last rows and columns with ink within [left, right), all -1 for none.
    wxRect Ink(int left, int right) const
    {
        int top = -1, bottom = -1, first = -1, last = -1;
        for (int y = 0; y < m_image.GetHeight(); ++y) {
            for (int x = left; x < right; ++x) {
                if (!IsDark(m_image, x, y))
                    continue;
                if (top < 0)
                    top = y;
                bottom = y;
                if (first < 0 || x < first)
                    first = x;
                last = std::max(last, x);
            }
        }
        return top < 0 ? wxRect(-1, -1, -1, -1) : wxRect(wxPoint(first, top), wxPoint(last, bottom));
    }

    static constexpr const char* s_title = "About panel on screen";
    XScreen m_screen;
    std::unique_ptr<wxDialog> m_dialog;
    AboutPanel* m_panel = nullptr;
    wxSize m_best;
    wxImage m_image;
};

TEST_F(AboutPanelOnScreen, LinesStandAgainstTheRightEdgeAndTheLeftStaysEmpty)
{
    const int extra = 40;
    ASSERT_NO_FATAL_FAILURE(Show(extra, 400));
    const LineHeights h = MeasureLineHeights();
    const int width = m_image.GetWidth();
    // Bands of columns, right to left: lines 1 and 2 in the large font, 3 and 4 in the small.
    const int edges[] = {width, width - h.large, width - 2 * h.large,
                         width - 2 * h.large - h.small, width - 2 * h.large - 2 * h.small};
    ASSERT_EQ(extra, edges[4]);
    for (int line = 0; line < 4; ++line) {
        const wxRect ink = Ink(edges[line + 1], edges[line]);
        // A glyph's side bearing may reach one pixel past the line's start.
        EXPECT_GE(ink.y, 4) << "line " << line + 1 << " starts 5 pixels down";
        EXPECT_LE(ink.y, 8) << "line " << line + 1;
        EXPECT_GT(ink.height, 20) << "line " << line + 1 << " runs downwards";
    }
    EXPECT_GE(Ink(0, width).GetRight(), edges[1]) << "line 1 reaches into the last band";
    // The extra width on the left shows only the background.
    const wxColour background(m_image.GetRed(0, 0), m_image.GetGreen(0, 0), m_image.GetBlue(0, 0));
    EXPECT_GT(background.Red() + background.Green() + background.Blue(), 3 * 128);
    for (int y = 0; y < m_image.GetHeight(); ++y) {
        for (int x = 0; x < extra; ++x) {
            ASSERT_EQ(background, wxColour(m_image.GetRed(x, y), m_image.GetGreen(x, y),
                                           m_image.GetBlue(x, y)))
                << "(" << x << ", " << y << ")";
        }
    }
}

// The band of columns of each line, from the right edge of a panel this wide leftwards.
struct Band {
    int left;
    int right;
};

std::vector<Band> LineBands(int width)
{
    const LineHeights h = MeasureLineHeights();
    return {{width - h.large, width},
            {width - 2 * h.large, width - h.large},
            {width - 2 * h.large - h.small, width - 2 * h.large},
            {width - 2 * h.large - 2 * h.small, width - 2 * h.large - h.small}};
}

TEST_F(AboutPanelOnScreen, EveryLineIsBlack)
{
    ASSERT_NO_FATAL_FAILURE(Show(0, 400));
    const std::vector<Band> bands = LineBands(m_image.GetWidth());
    for (size_t line = 0; line < bands.size(); ++line) {
        // The smoothed edges are lighter; the middle of a stroke shows the text's colour.
        int darkest = 3 * 255;
        for (int y = 0; y < m_image.GetHeight(); ++y)
            for (int x = bands[line].left; x < bands[line].right; ++x)
                darkest = std::min(darkest, m_image.GetRed(x, y) + m_image.GetGreen(x, y) +
                                                m_image.GetBlue(x, y));
        EXPECT_EQ(0, darkest) << "line " << line + 1;
    }
}

TEST_F(AboutPanelOnScreen, LinesOneAndTwoAreBoldAndThreeAndFourAreNot)
{
    ASSERT_NO_FATAL_FAILURE(Show(0, 400));
    const std::vector<Band> bands = LineBands(m_image.GetWidth());
    const struct {
        double weight;
        double otherWeight;  // the same font with the other weight
    } fonts[] = {
        {ReferenceStrokeWeight(LargeFont()), ReferenceStrokeWeight(LargeFont(wxFONTWEIGHT_NORMAL))},
        {ReferenceStrokeWeight(SmallFont()), ReferenceStrokeWeight(SmallFont(wxFONTWEIGHT_BOLD))},
    };
    for (size_t line = 0; line < bands.size(); ++line) {
        const auto& font = fonts[line / 2];
        const double weight = StrokeWeight(m_image, bands[line].left, bands[line].right);
        EXPECT_LT(std::abs(weight - font.weight), std::abs(weight - font.otherWeight))
            << "line " << line + 1 << " has strokes of " << weight << " pixels, its font "
            << font.weight << " and the other weight " << font.otherWeight;
    }
}

TEST_F(AboutPanelOnScreen, AtItsBestSizeOnlyTheLastLineIsSureToFit)
{
    ASSERT_NO_FATAL_FAILURE(Show(0, -1));
    const LineHeights h = MeasureLineHeights();
    const wxRect lastLine = Ink(0, h.small);
    const wxRect thirdLine = Ink(h.small, 2 * h.small);
    ASSERT_GE(lastLine.y, 0);
    ASSERT_GE(thirdLine.y, 0);
    // The best height is measured from line 4 alone: it ends just above the bottom edge,
    // while the longer line 3 runs on past it and is cut off.
    EXPECT_LE(lastLine.GetBottom(), m_best.y - 1);
    EXPECT_GE(lastLine.GetBottom(), m_best.y - 1 - 4);
    EXPECT_EQ(m_best.y - 1, thirdLine.GetBottom());
}

}  // namespace
