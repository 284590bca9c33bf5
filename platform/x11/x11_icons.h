#pragma once
// The program's icon, resource 0, in its 16, 32 and 48 pixel images, as HICON handles
// that stand for wxIcons.

#include <wx/icon.h>

#include "platform/win_types.h"

// The handle of the image whose size is nearest to size pixels.
HICON X11ProgramIcon(int size);
// The icon a handle stands for; null for a handle that is none of them.
const wxIcon* X11IconOfHandle(HICON handle);
