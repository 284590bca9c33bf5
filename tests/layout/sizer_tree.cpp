/*
 * Turns a wxWidgets sizer tree into rows of depth, description, proportion, flags and border, and
 * compares them with the rows a test expects. The description builders produce the same text that
 * DescribeSizer and DescribeItem produce from live objects, so expected and actual rows compare as
 * plain strings. ReadRows walks the tree depth-first, and ExpectSizerRows reports the differences
 * row by row.
 */
#include "tests/layout/sizer_tree.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

std::string Orientation(int orientation)
{
    if (orientation == wxVERTICAL)
        return "vertical";
    // Any other value prints as "?", so a wrong orientation still shows in a failure.
    return orientation == wxHORIZONTAL ? "horizontal" : "?";
}

std::string List(const std::vector<int>& values)
{
    std::string text = "{";
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? "," : "") + std::to_string(values[i]);
    return text + "}";
}

// The flag bits by name, so that a failure shows which bit is wrong.
std::string FlagNames(int flags)
{
    const struct {
        int bit;
        const char* name;
    } names[] = {
        {wxTOP, "wxTOP"},
        {wxBOTTOM, "wxBOTTOM"},
        {wxLEFT, "wxLEFT"},
        {wxRIGHT, "wxRIGHT"},
        {wxGROW, "wxGROW"},
        {wxSHAPED, "wxSHAPED"},
        {wxFIXED_MINSIZE, "wxFIXED_MINSIZE"},
        {wxRESERVE_SPACE_EVEN_IF_HIDDEN, "wxRESERVE_SPACE_EVEN_IF_HIDDEN"},
        {wxALIGN_CENTER_HORIZONTAL, "wxALIGN_CENTER_HORIZONTAL"},
        {wxALIGN_RIGHT, "wxALIGN_RIGHT"},
        {wxALIGN_CENTER_VERTICAL, "wxALIGN_CENTER_VERTICAL"},
        {wxALIGN_BOTTOM, "wxALIGN_BOTTOM"},
    };
    std::string text;
    for (const auto& name : names) {
        // Each named bit is cleared once it matches, so the names keep table order and any bits
        // left over print as one decimal number. For example, wxALIGN_CENTER | wxALL reads
        // wxTOP|wxBOTTOM|wxLEFT|wxRIGHT|wxALIGN_CENTER_HORIZONTAL|wxALIGN_CENTER_VERTICAL.
        if (flags & name.bit) {
            text += (text.empty() ? "" : "|") + std::string(name.name);
            flags &= ~name.bit;
        }
    }
    if (flags)
        text += (text.empty() ? "" : "|") + std::to_string(flags);
    return text.empty() ? "0" : text;
}

std::string DescribeItem(wxSizerItem* item)
{
    if (item->IsSizer())
        return DescribeSizer(item->GetSizer());
    if (item->IsWindow()) {
        wxWindow* window = item->GetWindow();
        // Only windows whose class is exactly wxStaticText carry their label, so labels such as
        // "Deadzone" take part in the comparison. All other windows match by id alone.
        const bool text = window->GetClassInfo() == wxCLASSINFO(wxStaticText);
        return Window(window->GetId(), text ? std::string(window->GetLabel().utf8_str()) : "");
    }
    return item->IsSpacer() ? Spacer() : "nothing";
}

void ReadRows(wxSizer* sizer, int depth, std::vector<SizerRow>* rows)
{
    for (wxSizerItem* item : sizer->GetChildren()) {
        rows->push_back({depth, DescribeItem(item), item->GetProportion(), item->GetFlag(),
                         item->GetBorder()});
        // Recursing after the sizer's own row is pushed gives pre-order: a sizer's children follow
        // it at depth + 1.
        if (item->IsSizer())
            ReadRows(item->GetSizer(), depth + 1, rows);
    }
}

}  // namespace

std::string BoxSizer(int orientation)
{
    return "box " + Orientation(orientation);
}

std::string StaticBoxSizer(int orientation, const std::string& label)
{
    return "static box " + Orientation(orientation) + " \"" + label + "\"";
}

std::string FlexGridSizer(int cols, int vgap, int hgap, const std::vector<int>& growableCols,
                          const std::vector<int>& growableRows)
{
    return "flex grid of " + std::to_string(cols) + " columns, gaps " + std::to_string(vgap) +
           " and " + std::to_string(hgap) + ", growable columns " + List(growableCols) +
           " and rows " + List(growableRows);
}

std::string Window(int id, const std::string& text)
{
    return "window " + std::to_string(id) + (text.empty() ? "" : " \"" + text + "\"");
}

std::string Spacer()
{
    return "spacer";
}

std::string DescribeSizer(wxSizer* sizer)
{
    const wxClassInfo* kind = sizer->GetClassInfo();
    // Class info is compared exactly, so wxStaticBoxSizer is told apart from its base wxBoxSizer.
    // A class not listed here falls through to its class name.
    if (kind == wxCLASSINFO(wxBoxSizer))
        return BoxSizer(static_cast<wxBoxSizer*>(sizer)->GetOrientation());
    if (kind == wxCLASSINFO(wxStaticBoxSizer)) {
        wxStaticBoxSizer* box = static_cast<wxStaticBoxSizer*>(sizer);
        return StaticBoxSizer(box->GetOrientation(),
                              std::string(box->GetStaticBox()->GetLabel().utf8_str()));
    }
    if (kind == wxCLASSINFO(wxFlexGridSizer)) {
        wxFlexGridSizer* grid = static_cast<wxFlexGridSizer*>(sizer);
        // Only grids that set columns and leave rows at 0 are described in full, because the
        // FlexGridSizer text has no place for a row count.
        if (grid->GetRows() != 0)
            return "flex grid with a fixed number of rows";
        std::vector<int> cols, rows;
        // Growable columns and rows are found by asking about each index up to the effective
        // counts, which depend on the items the grid holds.
        for (int col = 0; col < grid->GetEffectiveColsCount(); ++col)
            if (grid->IsColGrowable(col))
                cols.push_back(col);
        for (int row = 0; row < grid->GetEffectiveRowsCount(); ++row)
            if (grid->IsRowGrowable(row))
                rows.push_back(row);
        return FlexGridSizer(grid->GetCols(), grid->GetVGap(), grid->GetHGap(), cols, rows);
    }
    return "sizer of class " + std::string(wxString(kind->GetClassName()).utf8_str());
}

std::vector<SizerRow> ReadSizerRows(wxSizer* top)
{
    std::vector<SizerRow> rows;
    ReadRows(top, 0, &rows);
    return rows;
}

void ExpectSizerRows(const std::vector<SizerRow>& expected, wxSizer* top)
{
    const std::vector<SizerRow> actual = ReadSizerRows(top);
    // A count mismatch is reported, but the loop still compares the rows the two lists share.
    EXPECT_EQ(expected.size(), actual.size()) << "items in the tree";
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        const SizerRow& e = expected[i];
        const SizerRow& a = actual[i];
        SCOPED_TRACE("row " + std::to_string(i) + " at depth " + std::to_string(e.depth) + ": " +
                     e.what);
        EXPECT_EQ(e.depth, a.depth);
        EXPECT_EQ(e.what, a.what);
        EXPECT_EQ(e.proportion, a.proportion);
        // Flags are compared as names so that a failure names the bits that differ.
        EXPECT_EQ(FlagNames(e.flags), FlagNames(a.flags));
        EXPECT_EQ(e.border, a.border);
        // One lost or extra item shifts every row after it: the first one tells enough.
        if (e.depth != a.depth || e.what != a.what)
            return;
    }
}
