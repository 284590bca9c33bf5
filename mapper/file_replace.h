#pragma once
// Replacing a file whole, so that after a crash or a power loss it holds either its old
// bytes or the new ones.

#include <wx/buffer.h>
#include <wx/string.h>

// Writes the bytes to a new file in the folder of the file that the path leads to (through
// its symbolic links, which stay links), syncs it, renames it over that file and syncs the
// folder where its file system allows that. The file keeps its permissions and, where the
// process may set them, its owner and group; a new file gets what the umask leaves of read
// and write for all. A file that the process may not write, or anything that is not a
// plain file, is left as it is. Each failure logs its reason and leaves no new file
// behind; the result says whether the file now holds the bytes.
bool ReplaceFile(const wxString& path, const wxScopedCharBuffer& bytes);
