#pragma once
// A sizer tree read back as a table: one row for each item, depth first in the order the
// items were added, saying what the item is and how it was added. Tests write the rows
// they expect with the same words and compare the two tables row by row.

#include <string>
#include <vector>

class wxSizer;

struct SizerRow {
    int depth;  // 0 for the items of the top sizer
    std::string what;
    int proportion;
    int flags;
    int border;
};

// The words for what an item is.
std::string BoxSizer(int orientation);
std::string StaticBoxSizer(int orientation, const std::string& label);
// A flex grid with a fixed number of columns and rows as needed.
std::string FlexGridSizer(int cols, int vgap, int hgap, const std::vector<int>& growableCols,
                          const std::vector<int>& growableRows);
// Static texts share their ids, so their label tells them apart; other windows go by id.
std::string Window(int id, const std::string& text = std::string());
std::string Spacer();

// What the sizer itself is, in the same words.
std::string DescribeSizer(wxSizer* sizer);
std::vector<SizerRow> ReadSizerRows(wxSizer* top);

// Compares the rows of top with expected, naming the first differing rows.
void ExpectSizerRows(const std::vector<SizerRow>& expected, wxSizer* top);
