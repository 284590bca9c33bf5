#pragma once
// Small look-ups over the windows that the layouts make.

#include <wx/image.h>
#include <wx/window.h>

// How many windows, over every top-level window and all their descendants, carry id.
int CountWindowsWithId(int id);

// Same size, same colours and the same transparent pixels.
bool SameImage(const wxImage& a, const wxImage& b);
