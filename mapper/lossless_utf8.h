#pragma once
// The bytes of a mapping file as text that writes back as the same bytes. UTF-8 reads as
// its characters; a NUL and every byte that is not part of a UTF-8 character read as a
// stand-in character of their own, so that a line holding one is kept whole instead of
// ending at it or being read in another encoding. A file that begins with a UTF-16 or
// UTF-32 byte-order mark is read in that encoding and written back as UTF-8; a UTF-8
// byte-order mark is dropped.

#include <wx/strconv.h>
#include <wx/string.h>

class LosslessUtf8Conv : public wxMBConv {
public:
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen = wxNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen = wxNO_LEN) const override;
    wxMBConv* Clone() const override { return new LosslessUtf8Conv; }
};

// A value of the program's own, such as a device's name, as text that the conversion above
// writes as the value's UTF-8. A character of the stand-ins' range would otherwise write
// as the lone byte it stands for (a line end, a NUL, a "[") and reshape the file, so it
// becomes the stand-ins of its own UTF-8 bytes; so does a NUL, which the writer would take
// for the end of its line.
wxString AsFileText(const wxString& value);
// A value as the program wrote it: each run of stand-ins that spells strict UTF-8 becomes
// the characters it spells, and every other byte keeps its stand-in: those of an overlong
// form, a surrogate, a value past U+10FFFF or a NUL, which would cut the value short.
wxString FromFileText(const wxString& text);
