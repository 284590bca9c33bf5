#pragma once
// The bytes of a mapping file as text that writes back as the same bytes. UTF-8 reads as
// its characters; a NUL and every byte that is not part of a UTF-8 character read as a
// stand-in character of their own, so that a line holding one is kept whole instead of
// ending at it or being read in another encoding. A file that begins with a UTF-16 or
// UTF-32 byte-order mark is read in that encoding and written back as UTF-8; a UTF-8
// byte-order mark is dropped.

#include <wx/strconv.h>

class LosslessUtf8Conv : public wxMBConv {
public:
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen = wxNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen = wxNO_LEN) const override;
    wxMBConv* Clone() const override { return new LosslessUtf8Conv; }
};
