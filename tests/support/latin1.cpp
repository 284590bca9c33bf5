/*
 * Reads the bytes as ISO-8859-1 through wxWidgets, returning UTF-8.
 */
#include "tests/support/latin1.h"

#include <wx/string.h>

std::string Latin1AsUtf8(const std::string& bytes)
{
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size()).utf8_string();
}
